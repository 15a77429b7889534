/*
 * Shows the convention's rules and rewards as one scrolling column of text. entries() holds the
 * texts in reading order with a kind for each, and init() turns every entry into a label whose
 * font, size and colour follow from the kind. The labels are stacked upwards from the bottom with
 * gapAfter() as spacing, and the final height becomes the scroll container's height.
 */
#include "events/MartialInfo.h"

#include <cstring>

#include "events/MartialCommon.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/NodeTool.h"

using namespace platform;

const std::vector<MartialInfo::Entry>& MartialInfo::entries() {
  // Built on the first call and shared by every later popup. The order here is the order on screen
  // from top to bottom, and a new text needs only a new entry, since the heights are measured in
  // init().
  static const std::vector<Entry> kEntries = {
      {SECTION, "【参赛规则】"},
      {LINE, "一、每周六21点至周一21点可报名，周二、三使用积分制进行预选赛，战胜一个对手得一分，最终积分进入前16名即可参加周四开始的淘汰赛。"},
      {LINE, "二、周四10点进行16进8，21点进行8进4的比赛，周五10点进行半决赛，21点进行3、4名决赛，周六进行最终决赛，终决赛为三局两胜，10、14、21点各一场。"},
      {LINE, "三、45-80级为新秀组，81-100级为高手组，101-120级为宗师组。"},
      {LINE, "四、预选赛结束后根据积分可获得荣誉奖励，宗师组可获得120荣誉/分，高手组：90荣誉/分，新秀组：70荣誉/分。"},
      {SECTION, "【奖励说明】"},
      {HEADING, "宗师组奖励:"},
      {LINE, "第5~8名：绝内碎片*15、绝武碎片*5"},
      {LINE, "第4名：绝内碎片*20、绝武碎片*7"},
      {LINE, "第3名：绝内碎片*25、绝武碎片*10、称号：一代宗师（封印命中+4%，抗封+4%，七日）"},
      {LINE, "第2名：绝内碎片*30、绝武碎片*14、称号：世外高人（封印命中+6%，抗封+6%，七日）"},
      {LINE, "第1名：绝内碎片*40、绝武碎片*20、倚天剑*1、称号：武林盟主（封印命中+8%，抗封+8%，七日）"},
      {HEADING, "高手组奖励:"},
      {LINE, "第5~8名：绝内碎片*3、高级点化符*2"},
      {LINE, "第4名：绝内碎片*6、高级点化符*3"},
      {LINE, "第3名：绝内碎片*10、高级点化符*4、称号：袖里乾坤（武功伤害减免+8%，七日）"},
      {LINE, "第2名：绝内碎片*15、高级点化符*5、称号：剑心通慧（武功伤害减免+12%，七日）"},
      {LINE, "第1名：绝内碎片*20、高级点化符*6、称号：笑傲江湖（武功伤害减免+16%，七日）"},
      {HEADING, "新秀组奖励:"},
      {LINE, "第5~8名：绝武碎片*2、至尊精进丹*2"},
      {LINE, "第4名：绝武碎片*3、至尊精进丹*3"},
      {LINE, "第3名：绝内碎片*4、至尊精进丹*4、称号：武林奇葩（内力+100，七日）"},
      {LINE, "第2名：绝武碎片*6、至尊精进丹*5、称号：凌云之志（内力+150，七日）"},
      {LINE, "第1名：绝武碎片*10、至尊精进丹*6、称号：绝代天骄（内力+200，七日）"},
      {HEADING, "全服奖励:"},
      {LINE, "第5-8名：所在服全服获得300荣誉奖励"},
      {LINE, "第4名：所在服全服获得400荣誉奖励"},
      {LINE, "第3名：所在服全服获得600荣誉奖励"},
      {LINE, "第2名：所在服全服获得800荣誉奖励"},
      {LINE, "第1名：所在服全服获得1000荣誉奖励"},
      {FOOTNOTE, "(取3个组中的最好成绩，连续7天未登录的玩家无法获得)"},
      {HEADING, "有奖竞猜:(入围淘汰赛的玩家不能参与)"},
      {LINE, "猜中任一1/8决赛胜负，奖励元宝30"},
      {LINE, "猜中任一1/4决赛胜负，奖励元宝50"},
      {LINE, "猜中任一半决赛胜负，奖励元宝80"},
      {LINE, "猜中任一3、4名胜负，奖励元宝120"},
      {LINE, "猜中任一最终决赛胜负，奖励元宝300"},
      {FOOTNOTE, "(奖励在决战结束后统一发放)"},
  };
  return kEntries;
}

// The gap lies above the entry on screen, because init() stacks from the bottom up: it separates
// the entry from the one listed before it. A heading thus gets 20 units between it and the group
// above.
float MartialInfo::gapAfter(const Entry& entry) {
  switch (entry.kind) {
    // The rewards section is recognised by its exact text, so rewording it in entries() without
    // changing it here shrinks its gap from 30 to 10.
    case SECTION: return std::strcmp(entry.text, "【奖励说明】") == 0 ? 30.0f : 10.0f;
    case HEADING: return 20.0f;
    default: return 10.0f;
  }
}

MartialInfo* MartialInfo::create() { return createWithInit<MartialInfo>(); }

Node* MartialInfo::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* MartialInfo::getTitle() { return Sprite::createWithSpriteFrameName("DH_zi7.png"); }

Node* MartialInfo::sp9positionAddChild(const Vec2& position, const Vec2& anchor, const char* frame, const Rect& insets, const Size& size) {
  Scale9Sprite* sprite = NodeTool::addScale9Sprite(frame, insets, size, anchor, position, nullptr);
  if (sprite != nullptr) addChild(sprite, true);
  // Null when the sprite could not be made; nothing has been added then, and the caller has to
  // check before using it.
  return sprite;
}

bool MartialInfo::init() {
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  const Vec2 centre(334, 1000.0f / 74 * 35);
  sp9positionAddChild(centre, Vec2(0.5f, 0.5f), "redTextBack.png", Rect(47, 49, 1, 1), Size(600, 830));
  // Shares its centre with the 600 by 830 plate behind it, which leaves a 10 unit border on each
  // side. It is added second so that it is drawn on top.
  Node* inner = sp9positionAddChild(centre, Vec2(0.5f, 0.5f), "imgBg34.png", Rect(43, 40, 1, 1), Size(580, 810));
  if (inner == nullptr) return true;
  const Size innerSize = inner->getContentSize();
  // The view is 20 units smaller than the panel both ways and placed at (10, 10), so a 580 by 810
  // panel gets a 560 by 790 view with an even margin.
  m_Scroll = ScrollView::create(Size(innerSize.width - 20, innerSize.height - 20));
  if (m_Scroll == nullptr) return true;
  m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
  m_Scroll->setBounceable(true);
  m_Scroll->setPosition(Vec2(10, 10));
  inner->addChild(m_Scroll);
  const float width = m_Scroll->getViewSize().width;
  const auto& list = entries();
  // The first 20 units stay empty as a margin below the last text.
  float y = 20;
  // Stacked from the bottom up, so the first text ends on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const bool title = it->kind == SECTION || it->kind == HEADING;
    int size = 22;
    Color4B colour(95, 32, 15, 255);
    if (it->kind == SECTION) {
      size = 28;
      colour = Color4B(220, 0, 0, 255);
    } else if (it->kind == HEADING) {
      size = 26;
      colour = Color4B(170, 0, 0, 255);
    } else if (it->kind == FOOTNOTE) {
      size = 20;
      colour = Color4B(70, 0, 0, 255);
    }
    // The anchor (0.5, 0) makes y the label's bottom edge, so the next label can start from y plus
    // this one's height and gap.
    Label* label = NodeTool::addLabel(title ? NodeTool::kTitleFont : NodeTool::kSystemFont, it->text, colour, size, Vec2(0.5f, 0), Vec2(width / 2, y),
                                      m_Scroll);
    if (label == nullptr) continue;
    // Wrapping to the view's width has to come before the height is read below, or a long rule
    // would count as a single line and the next text would overlap it.
    label->setDimensions(width, 0);
    // A last footnote 24 units high at y 20, for example, puts the next label at 20 + 24 + 10 =
    // 54. A label that could not be made is skipped above and takes no space.
    y += label->getContentSize().height + gapAfter(*it);
  }
  // The height is known only once all labels are stacked, and the jump to the top needs it; the
  // popup then opens at the first rule.
  m_Scroll->setContainerSize(Size(width, y));
  m_Scroll->jumpToTop();
  return true;
}
