/*
 * Shows one help page, chosen by number, as a popup. The number selects the layout, the popup size
 * and the texts through separate switches, so a new page needs a matching entry in each. init()
 * stores the number, sets up two nested boxes and passes the lines to one of three builders:
 * bulleted rows, a glossary list, or a single label holding all lines joined. A number without
 * texts still gives a popup, but one without boxes or lines.
 */
#include "hub/HelpUI.h"

#include <iterator>

#include "guild/model/GangManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kTitleFont = "fonts/SIMLI.TTF";
const char* const kSystemFont = "DroidSansFallback";
const Color4B kBulletColor(100, 18, 9, 255);
const Color4B kHeadingRed(255, 0, 0, 255);
const Color4B kBlockColor(88, 49, 31, 255);

// ---- the page texts

const char* const kPage2[] = {
    "装备打造：",
    "打造可以将当前显示的装备打造出来。",
    "打造时需要消耗一定量的熔炼值。",
    "点击刷新按钮可以刷新一个新的可打造装备。",
};
// These eight lines pair by position with the eight row heights bulletRows() gives for page 3; a
// line added here needs a row there as well.
const char* const kPage3[] = {
    "宝石镶嵌：",
    "带有宝石孔的装备可以通过镶嵌宝石来提升装备属性。",
    "同种颜色的宝石在一件装备上面只能镶嵌一个。",
    "绿色装备最有有一个宝石孔。",
    "蓝色装备最多有两个宝石孔。",
    "紫色装备最多有三个宝石孔。",
    "橙色装备最多有四个宝石孔。",
    "点击宝石可升级，宝石最多可升至15级。",
};
const char* const kPage4Own[] = {
    "江湖武功：",
    "江湖武功为上层武功，共有14式。每个门派都可以学习。",
};
const char* const kPage5Own[] = {
    "绝世武学",
    "绝世武学为顶级武功，共有8式。每个门派都可以学习。",
};
const char* const kPage6Own[] = {
    "绝世内功：",
    "绝世内功为顶级内功心法，共有8式。每个门派都可以学习。",
};
// Follows the two opening lines of pages 4, 5 and 6, which makes six lines on each, as many as
// those pages have rows.
const char* const kKungfuShared[] = {
    "可在比武切磋商店兑换江湖武功秘籍。每个江湖武功学习都有相应的武学资质条件。",
    "武学资质分为：悟性，胆识，福缘，根骨。需四个资质均达到要求才可学习。",
    "可佩戴玄武令，提炼玄武令，吃丹药提升武学资质。",
    "玄武令可在比武切磋商店兑换，丹药可在交易市场购买。",
};
// buildGlossary() finds the headings by position: entries 0, 14 and 16. Adding or removing a line
// before one of them means changing those numbers too.
const char* const kPage7[] = {
    "战斗属性:",
    "气血 增加角色气血值",
    "法力 增加角色法力值",
    "气血回复 增加角色战斗中气血回复",
    "法力回复 增加角色战斗中法力回复",
    "攻击 增加角色普通攻击伤害",
    "防御 降低角色受到普通攻击的伤害",
    "内力 增加角色武功伤害",
    "格挡 降低角色受到武功造成的伤害",
    "闪避 增加角色的闪避几率",
    "命中 增加角色的命中几率",
    "速度 决定每一回合起始的出手顺序",
    "暴击 增加暴击几率",
    "韧性 减少暴击几率",
    "武学资质：",
    "学习武功秘籍必要的条件",
    "神器属性:",
    "武器伤害加成 增加角色攻击",
    "武器伤害减免 减少角色受到普通攻击的伤害",
    "武功伤害加成 增加角色武功伤害",
    "武功伤害减免 减少角色受到的武功伤害",
    "气血加成 增加角色气血值",
    "法力加成 增加角色法力值",
    "攻击加成 增加角色攻击",
    "银两获得加成 增加角色获得银两的效率",
};
const char* const kPage9[] = {
    "一、跨服匹配对手，你们的对手是来自各服的精英，帮派将按其成员中最高等级分为多个战区，分别为:麒麟(20-60级),玄武(61-85级),白虎(86-105级),朱雀(106-115级),青龙(116-120级)。",
    "二、参加帮战需要帮主或副帮主报名，成员无需报名，每个战区最多32个帮派参战且帮派数量需要为偶数，优先录取等级较高的帮派，若战区报名帮派不足4个，则取消该战区本期帮战。",
    "三、帮战周期为两周,周一开始报名，每天进行三场比试。",
    "四、帮派报名后新加入的成员若等级过高则该成员将无缘本期帮战。",
};
const char* const kPage10[] = {
    "一、令牌通过注入各种龙魂可极大提升各项战斗属性。",
    "二、提炼令牌可以快速提升学习武功必需的各项资质。",
    "三、龙魂可以在[主页-交易市场-龙魂宝店]中购买。",
    "四、龙魂品质绝品>上品>中品，绝品龙魂可提供强大的属性加成。",
};
const char* const kPage11[] = {
    "1.每天18点前可由帮主或副帮主发起一次名门宣战，宣战成功帮派成员开始报名，20:30开始战斗",
    "2.名门战斗结束10分钟以后发放奖励，击败BOSS的玩家会获得补刀礼包",
    "3.名门挑战需要消耗战旗，难度越高消耗战旗越多，掉落概率越大",
    "4.战旗可通过签到、帮派捐献战旗获得",
    "5.3级帮派只能挑战绝学关卡",
    "6.4级帮派解锁绝内关卡的挑战",
    "7.挑战失败会退还部分战旗",
};
const char* const kPage12[] = {
    "一、每个令牌最多可注入7种龙魂。",
    "二、不能注入低等级和同等的同类型龙魂。",
    "三、注入新龙魂时有几率替换掉当前已注入的龙魂。",
    "四、当高级与低级同类型的龙魂同时存在时，只有最高级的生效。",
};
const char* const kPage13[] = {
    "1.当前玩家等级小于服务器等级时，才可以进行加速修炼。",
    "2.加速修炼后可以在挂机副本、BOSS战和组队副本中获得更多经验。",
    "3.快速战斗获得的经验不受此状态影响。",
    "4.加速修炼状态不可叠加，已经开始修炼的玩家无法重复修炼。",
};
const char* const kPage16[] = {
    "一、奇门遁甲带来的属性加成会随着等级的提升而提升，品质越大提升幅度越大！",
    "二、在光明顶的战斗胜利可以获得与经验值相等的熟练度，平均分配给已经上阵的奇门遁甲术，如果只上阵了一个，则独享熟练度。",
};
const char* const kPage17[] = {
    "一、点击摇钱树可获得银两，还有几率掉落元宝，暴击会获得多倍银两！",
    "二、银两和元宝每日有获取上限，提升VIP等级可以提升获取上限！",
    "三、可以消耗贡奉值上贡贡品，短时间内，银两掉落数暴增！",
    "四、可以将多余的物品兑换成贡奉值！",
    "五、上贡时可以使用神力，大幅提升暴击率和暴击银两数！",
    "六、每日有三次免费上贡贡香的机会。",
};
const char* const kPage19[] = {
    "一、二级以上帮派可以攻打帮派副本。",
    "二、帮派副本中产出帮派仓库资源和帮贡，副本等级越高，产出收益越多。",
    "三、首次只能攻打第一级副本，之后帮主或副帮主可下令全帮明日攻打哪一级副本。",
    "四、所有满足攻打条件的副本，均可将其设置为明日攻打。",
    "五、帮中成员相互配合击败的副本敌人数越多，在结算时获得的帮贡奖励越多。",
    "六、一天内消灭副本内所有敌人即为通关此副本，可获得额外帮贡奖励。帮派副本每天最多只能通关一级。",
    "七、首次通关某一副本，系统自动将符合条件的下一级副本设置为明日攻打。",
    "八、每天4点重置帮派副本、发放帮贡奖励。",
};
const char* const kPage20[] = {
    "一、帮派升级需要使用一定数量的各类建材，建材需由帮众捐献。",
    "二、各类建材获得规则：",
    "1.青砖，挑战光明顶获得，檀木，交易市场获得;",
    "2.虎皮石，在矿洞挖矿有几率挖到，琉璃瓦，副本挂机获得。",
    "三、帮主可升级帮派。",
    "四、帮派升级后可获得相应的等级加成。",
};
const char* const kPage21[] = {
    "参加帮战、名门、帮派副本、帮派签到、捐献可提升你的帮派活跃度，以获取更高的帮派地位与称号，同时帮派签到会获得额外的帮贡奖励！(退出帮派不会清空)",
};
const char* const kPage14Story = "华山一役，中原武林大败，无数正派武学秘籍、武林瑰宝被掠至光明顶，此后数载，魔教横行，江湖门派接连被灭，武林中人人自危、噤若寒蝉！在此存亡之际，八大派再次举行武林大会，推选武林盟主，共议围攻光明顶，剿灭魔教，夺回本门传承典籍，并遣各派精英弟子前往光明顶，刺探敌情！";
const char* const kPage14[] = {
    "一、日常任务可以获得挑战光明顶所需圣火令。",
    "二、挑战精英关卡需要三枚圣火令，注意分配。",
    "三、挑战失败不消耗圣火令，首次挑战成功不消耗圣火令。",
    "四、通过第十关以后，会不定时产生一个免圣火令关卡，位置不定，最多同时存在三个。",
    "五、学习和上阵奇门遁甲会为挑战光明顶带来巨大的实力提升。",
};
const char* const kPage15Story = "当年华山大战，我正道武林泰斗折损近半，更有几位前辈重伤被擒，多年来忍辱负重，以易为里，以光明顶独特地理为表，融合本门武学精要，创出各奇门遁甲秘术，以克制光明顶之地理优势！";
const char* const kPage15[] = {
    "一、通过拖动图标可以上阵奇门遁甲，上阵后点击图标可以下阵，点击名称可以查看详情。",
    "二、上阵后的奇门遁甲才有属性加成效果且效果只有在光明顶的战斗中才有效。",
    "三、在光明顶的战斗经验值会转化为奇门遁甲的熟练度，平均分配给上阵的奇门遁甲。",
    "四、奇门遁甲遗忘后会将70%的总熟练度转化为奇门要术（注意：如总熟练度不足将不会转化）。",
    "五、奇门遁甲分为主属性（随着等级成长，品质决定主属性成长速度）、领悟属性（每十级自动领悟，可领悟十次）、神助属性（奇门遁甲之间的合纵）。",
};
// The two halves enclose the fame limit that pageLines() reads from GangManager, so the sentence
// follows the game's own value. A limit of 100 would read 知名度100点以下.
const char* const kPage18Before = "一、帮派创建后，初始帮派知名度为零。知名度";
const char* const kPage18After = "点以下为江湖隐秘帮派，可以偷袭其他非隐秘帮派，偷袭成功可获得对方仓库中的物品。";
const char* const kPage18[] = {
    "二、首次发布招募信息、偷袭其他帮派、参加帮战、参加名门挑战，知名度会相应提升，每过一天知名度会有一定消耗。",
    "三、帮派初始为一级，最高为九级，帮派的升级需要帮众捐献建材，建材的获得方式及升级后奖励的提升情况请在帮派升级界面查看。",
    "四、帮众可捐献战旗，战旗主要在名门挑战中使用，名门挑战可获得绝武绝内等丰厚奖励。",
    "五、名门战利品、帮派副本战利品、捐赠的建材会放置在帮派仓库中，战利品可用帮贡兑换。",
    "六、签到、捐献、帮派副本胜利等，都可以获得帮贡。",
    "七、退出帮派，帮派活跃度及帮派称号不清零。主动退出帮派者，帮派贡献值会清空，被踢出帮派，帮派贡献值将会自动兑换成宝石。",
    "八、张榜招募后，帮派信息会出现在世界聊天信息里。",
    "九、在天下帮派榜中，帮派按知名度由高到低排列。玩家可以查看帮派信息后决定是否加入，也可以通过帮派的名称、帮派编号搜索出帮派加入。",
};

// Takes the array by reference so that its length is deduced at compile time; a bare pointer won't
// compile here. Lines are added at the end, so several calls build a page in call order.
template <size_t N>
void append(std::vector<std::string>& lines, const char* const (&texts)[N]) {
  lines.insert(lines.end(), std::begin(texts), std::end(texts));
}

// ---- the text-block pages' boxes

struct BlockBox {
  Size outer;
  Size inner;
  // The label's own area: text wraps at its width and is aligned within its height.
  Size text;
  TextVAlignment align;
  // Where the outer box's centre sits above the popup's middle, and the inner box's above the
  // outer box's middle.
  float outerLift;
  float innerLift;
};

// Meant for the TextBlock pages only. Any number without a case gets the default box, so a new
// page of that layout works without an entry but may not fit its text.
BlockBox blockBox(int page, const Size& popup) {
  const TextVAlignment centre = TextVAlignment::CENTER;
  switch (page) {
    case 9: return {Size(620, 540), Size(600, 520), Size(560, 500), centre, 0, 25};
    case 10: return {Size(620, 490), Size(600, 470), Size(560, 450), centre, 0, 0};
    case 11: return {Size(620, 490), Size(600, 390), Size(570, 360), centre, 0, 0};
    case 13: return {Size(620, 390), Size(600, 340), Size(570, 310), centre, 0, 0};
    case 14:
    // Aligned to the top, the story starts at the same place however many lines the text wraps
    // into.
    case 15: return {Size(620, 840), Size(600, 820), Size(570, 820), TextVAlignment::TOP, 70, 0};
    case 17:
    case 19:
    case 20:
    case 21: return {Size(620, 590), Size(600, 570), Size(570, 540), centre, 30, 0};
    case 18: {
      // Derived from the popup, so it follows a change in sizeOf(): 1000 - 170 = 830 for this
      // page.
      const float height = popup.height - 170;
      return {Size(620, height), Size(600, height), Size(570, height), centre, 0, 0};
    }
    default: return {Size(620, 490), Size(600, 470), Size(570, 440), centre, 0, 0};  // 12, 16
  }
}

// The bullet pages' line heights, from the top.
std::vector<float> bulletRows(int page) {
  // The spacing depends on how the texts wrap: a step of 60 follows a one-line entry, a step of 90
  // an entry that takes two lines. Rewording a page can therefore call for new heights.
  if (page == 2) return {270, 210, 150, 90};
  if (page == 3) return {525, 465, 375, 285, 225, 165, 105, 45};
  return {525, 465, 375, 285, 195, 105};
}

}  // namespace

HelpUI* HelpUI::create(int page) { return createWithInit<HelpUI>(page); }

// Decides which pages exist: 1, 8 and numbers outside 2 to LAST_PAGE give None. Both getTitle()
// and init() rely on it, so it has to agree with the cases in sizeOf() and pageLines().
HelpUI::Layout HelpUI::layoutOf(int page) {
  if (page >= 2 && page <= 6) return Layout::Bullets;
  if (page == 7) return Layout::Glossary;
  if (page >= 9 && page <= LAST_PAGE) return Layout::TextBlock;
  return Layout::None;
}

Size HelpUI::sizeOf(int page) {
  switch (page) {
    case 2: return Size(650, 380);
    case 3:
    case 4:
    case 5:
    case 6: return Size(650, 640);
    case 7: return Size(650, 1000);
    case 9: return Size(690, 600);
    case 10: return Size(690, 650);
    case 11: return Size(690, 560);
    case 12: return Size(690, 450);
    case 13: return Size(690, 550);
    case 14:
    case 15: return Size(676, 860);
    case 16: return Size(676, 450);
    case 17: return Size(676, 550);
    case 18: return Size(676, 1000);
    case 19: return Size(676, 700);
    case 20:
    case 21: return Size(676, 550);
    default: return Size::ZERO;  // 1, 8 and every number outside 1 to 21
  }
}

// Returns the lines in display order, and an empty list for a number without a page. The bullet
// and glossary builders place lines by index, so the order here is part of the layout.
std::vector<std::string> HelpUI::pageLines(int page) {
  std::vector<std::string> lines;
  switch (page) {
    case 2: append(lines, kPage2); break;
    case 3: append(lines, kPage3); break;
    case 4: append(lines, kPage4Own); append(lines, kKungfuShared); break;
    case 5: append(lines, kPage5Own); append(lines, kKungfuShared); break;
    case 6: append(lines, kPage6Own); append(lines, kKungfuShared); break;
    case 7: append(lines, kPage7); break;
    case 9: append(lines, kPage9); break;
    case 10: append(lines, kPage10); break;
    case 11: append(lines, kPage11); break;
    case 12: append(lines, kPage12); break;
    case 13: append(lines, kPage13); break;
    case 14:
      lines.push_back(std::string("\t") + kPage14Story);
      // The empty entry turns into a blank line between the story and the numbered rules once
      // joinedText() has put the separators in.
      lines.emplace_back();
      append(lines, kPage14);
      break;
    case 15:
      lines.push_back(std::string("\t") + kPage15Story);
      lines.emplace_back();
      append(lines, kPage15);
      break;
    case 16: append(lines, kPage16); break;
    case 17: append(lines, kPage17); break;
    case 18:
      lines.push_back(kPage18Before + std::to_string(GangManager::m_minFameSneakAttack) + kPage18After);
      append(lines, kPage18);
      break;
    case 19: append(lines, kPage19); break;
    case 20: append(lines, kPage20); break;
    case 21: append(lines, kPage21); break;
    default: break;
  }
  return lines;
}

// Separators go between lines only, so the text has no trailing line end: lines a and b give
// "a\nb". A page without lines gives an empty string.
std::string HelpUI::joinedText(int page) {
  // Page 9 keeps the line ends of the guild battle's own text.
  const char* const separator = page == 9 ? "\r\n" : "\n";
  std::string text;
  const std::vector<std::string> lines = pageLines(page);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += separator;
    text += lines[i];
  }
  return text;
}

Node* HelpUI::getBackground() {
  return NodeTool::createPopupBoard("imgPopupBoard1.png");
}

Node* HelpUI::getTitle() {
  // A page without texts gets no title picture either.
  if (layoutOf(m_Page) == Layout::None) return nullptr;
  const char* picture = "gameExplainTitle.png";
  if (m_Page == 9) picture = "gangPkExplTit.png";
  if (m_Page == 11) picture = "playExplainTit.png";
  return Sprite::createWithSpriteFrameName(picture);
}

bool HelpUI::init(int page) {
  // Stored before the base class is set up, because getTitle() reads m_Page and would otherwise
  // pick its picture from the wrong number if called during that setup.
  m_Page = page;
  if (!PopUI::init()) return false;
  const Layout layout = layoutOf(page);
  // An unknown page counts as a successful init, so the caller still gets a popup. The boxes and
  // the text label are not created on this path; code that uses them has to allow for that.
  if (layout == Layout::None) {
    log("HelpUI: page %d has no texts", page);
    return true;
  }
  const Size size = m_Size;

  ControlButton* close = createControlButton(
      "imgBtnClose1.png", nullptr, nullptr, this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
      Size(80, 80), true, CLOSE_TAG, 1.0f, 1.0f);

  m_OuterBox = Node::create();
  // Starting sizes, with the inner box in the middle of the outer one (620 / 2 = 310, 490 / 2 =
  // 245). buildTextBlock() replaces them with the page's own; the other two layouts leave them
  // alone and add their labels to the popup itself.
  m_OuterBox->setContentSize(Size(620, 490));
  m_OuterBox->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_OuterBox->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
  m_InnerBox = Node::create();
  m_InnerBox->setContentSize(Size(600, 470));
  m_InnerBox->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_InnerBox->setPosition(Vec2(310, 245));
  m_OuterBox->addChild(m_InnerBox);

  const std::vector<std::string> lines = pageLines(page);
  if (layout == Layout::Bullets) buildBullets(lines);
  if (layout == Layout::Glossary) buildGlossary(lines);
  if (layout == Layout::TextBlock) buildTextBlock();

  addChild(m_OuterBox, true);
  // Added after the boxes and labels so that the button lies on top of them. It may be null, in
  // which case the popup goes without it.
  if (close != nullptr) {
    close->setPosition(Vec2(size.width - 19, size.height - 17));
    addChild(close, true);
  }
  return true;
}

// Pairs each line with the row height of the same index and stops at the shorter of the two lists,
// so a line without a row is not shown.
void HelpUI::buildBullets(const std::vector<std::string>& lines) {
  const std::vector<float> rows = bulletRows(m_Page);
  // At font size 30 the twenty characters of page 2's last line take about 600 units if each is as
  // wide as it is high: that fits 605 but would wrap at 595.
  const float wrap = m_Page == 2 ? 605.0f : 595.0f;
  for (size_t i = 0; i < lines.size() && i < rows.size(); ++i) {
    // The box hangs 20 above the row, so its first line sits on the row's bullet.
    Label* line = Label::createWithTTF(lines[i], kTitleFont, 30, Size(wrap, 400));
    line->setTextColor(kBulletColor);
    line->setAnchorPoint(Vec2(0.0f, 0.5f));
    // The label is 400 high and anchored at the middle of its left edge, hence the 200. For a row
    // at 270 the centre is at 90 and the top edge at 290, 20 above the row.
    line->setPosition(Vec2(35, rows[i] + 20 - 200));
    addChild(line, true);
    // The first line is the page's heading and gets no bullet.
    if (i == 0) continue;
    Label* bullet = Label::createWithTTF("·", kTitleFont, 30);
    bullet->setTextColor(kBulletColor);
    bullet->setAnchorPoint(Vec2(0.0f, 0.5f));
    bullet->setPosition(Vec2(15, rows[i]));
    addChild(bullet, true);
  }
}

void HelpUI::buildGlossary(const std::vector<std::string>& lines) {
  // The lines go straight onto the popup, so the boxes are hidden; init() still adds them as
  // children.
  m_OuterBox->setVisible(false);
  m_InnerBox->setVisible(false);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Positions of the three section headings in kPage7. They are drawn in the larger title font
    // and in red, the entries in the system font.
    const bool heading = i == 0 || i == 14 || i == 16;
    Label* line = heading ? Label::createWithTTF(lines[i], kTitleFont, 30) : Label::createWithSystemFont(lines[i], kSystemFont, 26);
    line->setTextColor(heading ? kHeadingRed : kBulletColor);
    line->setAnchorPoint(Vec2(0.0f, 0.5f));
    // Rows are 35 apart from 890 down. The 25 lines of this page end at 890 - 35 * 24 = 50, so one
    // more line would sit at 15, close to the popup's lower edge.
    line->setPosition(Vec2(30, 890 - 35 * static_cast<float>(i)));
    addChild(line, true);
  }
}

// Fits both boxes to the page, then puts the whole text into one label inside the inner box. No
// other builder sets m_TextLabel.
void HelpUI::buildTextBlock() {
  const BlockBox box = blockBox(m_Page, m_Size);
  m_OuterBox->setContentSize(box.outer);
  m_OuterBox->setPosition(Vec2(m_Size.width / 2.0f, m_Size.height / 2.0f + box.outerLift));
  m_InnerBox->setContentSize(box.inner);
  // Measured inside the outer box, so it depends on that box's size and not on the popup's. Page 9
  // gives 540 / 2 + 25 = 295.
  m_InnerBox->setPosition(Vec2(box.outer.width / 2.0f, box.outer.height / 2.0f + box.innerLift));
  m_TextLabel = Label::createWithSystemFont(joinedText(m_Page), kSystemFont, 26, box.text, TextHAlignment::LEFT, box.align);
  m_TextLabel->setTextColor(kBlockColor);
  m_TextLabel->setPosition(Vec2(box.inner.width / 2.0f, box.inner.height / 2.0f));
  m_InnerBox->addChild(m_TextLabel);
}

// The click sound plays for whatever control event arrives. Only a sender that is a node with the
// close tag closes the popup; a null sender or another type fails the cast and is ignored.
void HelpUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  auto* button = dynamic_cast<Node*>(sender);
  if (button != nullptr && button->getTag() == CLOSE_TAG) closeLayer();
}
