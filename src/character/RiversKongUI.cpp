/*
 * Shows the learnable kung-fu as a scrolling list and the worn ones in slots beneath it. init lays
 * the list out once from the kung-fu table and files each icon and name label in a map under its
 * base id. refresh leaves that list standing, rebuilds the slots, then uses the maps to mark
 * learned and worn kung-fu, so it depends on init having filled them. It runs on every entry and
 * through the EquipManager hook while this page owns it.
 */
#include "character/RiversKongUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "character/RiversKongStudyUI.h"
#include "character/model/SkillManager.h"
#include "character/UsedSkillSprite.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/KungfuMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/SkillSprite.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kLabelBrown(88, 49, 31, 255);
const Color4B kStateColour(237, 210, 173, 255);
// The offsets are unscaled distances below the top of the content for a section's heading, its
// first row of frames and that row's names. Each section adds 72 to the one before, the room its
// extra heading takes. listedKungfu returns sections in this same order, which lets init use one
// index for both.
const struct {
  int category;
  const char* title;
  float titleAt, frameAt, labelAt;
} kSections[] = {{2, "江湖武功", 42, 62, 197}, {3, "绝世武功", 114, 134, 269}, {4, "绝世内功", 186, 206, 341}};

std::string column(Dictionary* row, const char* name) {
  const String* value = row != nullptr ? row->valueForKey(name) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}
int columnInt(Dictionary* row, const char* name) { return String(column(row, name), String::Kind::String).intValue(); }

}  // namespace

const Color3B RiversKongUI::FRAME_COLOR(237, 210, 173);

// The sections are created before the table is read, so the result has one entry per kSections row
// even when the table is missing or nothing matches.
std::vector<RiversKongUI::Section> RiversKongUI::listedKungfu(int actorType) {
  std::vector<Section> sections;
  for (const auto& s : kSections) sections.push_back(Section{s.category, {}});
  Dictionary* table = SkillManager::getKungFuConfig();
  if (table == nullptr) return sections;
  for (const auto& [key, value] : *table) {
    auto* row = dynamic_cast<Dictionary*>(value.get());
    if (row == nullptr) continue;
    const int type = columnInt(row, "player_type");
    // Type 0 in the row suits every actor; other rows are kept only for their own type.
    if (type != 0 && type != actorType) continue;
    const int category = columnInt(row, "category");
    const int id = String(key, String::Kind::String).intValue();
    // The last digit is dropped, so 2011, 2012 and 2013 all become 2010 and fold into one entry. A
    // row whose category has no section is left out.
    const int base = id - id % 10;
    for (Section& section : sections) {
      if (section.category != category) continue;
      if (std::find(section.baseIds.begin(), section.baseIds.end(), base) == section.baseIds.end()) section.baseIds.push_back(base);
    }
  }
  return sections;
}

RiversKongUI* RiversKongUI::create() { return createWithInit<RiversKongUI>(); }

bool RiversKongUI::init() {
  if (!initPage()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float s = m_PageScale;
  // Pictures and text shrink with a small page but are not enlarged on a big one, whereas
  // positions follow the full scale s.
  const float small = std::min(s, 1.0f);

  m_Background = NodeTool::addScale9Sprite("imgBg33.png", Rect(19, 19, 1, 1), Size(696, 960 * s), Vec2(0.5f, 0),
                                           Vec2(width / 2.0f, 10 * s), this);
  // The background is required, since the caption at the end of init is attached to it unchecked.
  // The upper box may be missing: the page then has no list, and refresh finds no icons to mark.
  if (m_Background == nullptr) return false;
  m_Background->setTag(5);
  m_UpperBox = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(652, 669 * s), Vec2(0.5f, 1),
                                         Vec2(width / 2.0f, 10 * s + 960 * s - 20), this);
  if (m_UpperBox != nullptr) {
    m_UpperBox->setTag(5);
    const Size box = m_UpperBox->getContentSize();
    if (Sprite* flower = NodeTool::addSprite("friendBgFlower.png", Vec2(0.5f, 0.5f), Vec2(box.width / 2, box.height / 2), m_UpperBox)) {
      flower->setScale(s);
    }
    // Height of the scrolled content. Positions are given as C minus a distance because y grows
    // upwards. It is fixed and doesn't follow the number of rows: in the last section, R = 10 puts
    // the names 1550 + 341 = 1891 units down, just inside 1911, while R = 11 would put them below
    // the edge.
    const float C = 1911 * s;
    m_Scroll = ScrollView::create(Size(652, 659 * s));
    if (m_Scroll != nullptr) {
      m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
      m_Scroll->setPosition(Vec2(0, 10));
      m_Scroll->setContainerSize(Size(672, C));
      m_Scroll->setContentOffset(Vec2(0, 627 * s - C));
      m_UpperBox->addChild(m_Scroll);
      m_Container = m_Scroll->getContainer();
    }
    PlayerInfo* player = PlayerManager::getCurrentPlayer();
    // Without a current player the actor type is 0, which lists only the rows open to every type.
    const std::vector<Section> sections = listedKungfu(player != nullptr ? player->values[5] : 0);
    const float centre = 672.0f / 2.0f;
    // Counts icon rows across all sections, 155 units each; the headings are accounted for by the
    // offsets in kSections.
    int R = 0;
    for (size_t n = 0; n < sections.size() && m_Container != nullptr; ++n) {
      const auto& layout = kSections[n];
      if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, layout.title, Color4B(229, 114, 5, 255), 32, Vec2(0.5f, 0),
                                            Vec2(centre, C - (155.0f * R + layout.titleAt) * s), m_Container)) {
        title->setScale(small);
      }
      const std::vector<int>& ids = sections[n].baseIds;
      for (size_t j = 0; j < ids.size(); ++j) {
        const int base = ids[j];
        // Three columns 200 apart around the centre 336, at x = 136, 336 and 536.
        const float x = centre + 200.0f * static_cast<float>(j % 3) - 200.0f;
        if (Sprite* frame = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 1), Vec2(x, C - (155.0f * R + layout.frameAt) * s), m_Container)) {
          frame->setScale(small);
          frame->setTag(base);
          if (SkillSprite* icon = SkillSprite::create(base)) {
            icon->setPosition(Vec2(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f));
            // Each icon starts as unlearned. refresh clears this for learned kung-fu and doesn't
            // set it again.
            icon->setNeedStudy(true);
            frame->addChild(icon);
            attachListener(icon);
            m_Icons[base] = icon;
          }
        }
        if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, column(SkillManager::getBaseData(base), "name"), kLabelBrown, 24,
                                             Vec2(0.5f, 0.5f), Vec2(x, C - (155.0f * R + layout.labelAt) * s), m_Container)) {
          name->setScale(small);
          m_NameLabels[base] = name;
        }
        // A full row moves R on only if more icons of the section follow, because the step after
        // the loop moves it on as well. Six icons thus take two rows, not three, and four icons
        // also take two. The extra step in the last section has no effect, as R isn't read
        // afterwards.
        const bool last = j + 1 == ids.size();
        if (j % 3 == 2 && (!last || n + 1 == sections.size())) ++R;
      }
      if (n + 1 < sections.size()) ++R;
    }
  }
  NodeTool::addSprite("txtUseKongfu.png", Vec2(0.5f, 0.5f), Vec2(m_Background->getContentSize().width / 2, 238 * s), m_Background);
  NodeTool::addLabel(NodeTool::kTitleFont, "拖入武功图标，战斗中被动释放", Color4B(184, 0, 0, 255), 20, Vec2(0, 0.5f), Vec2(36, 25 * s),
                     m_Background);
  return true;
}

// Null for an id the list doesn't hold; refresh relies on this to pass over such records.
SkillSprite* RiversKongUI::getIcon(int baseId) const {
  auto found = m_Icons.find(baseId);
  return found != m_Icons.end() ? found->second : nullptr;
}

Label* RiversKongUI::getNameLabel(int baseId) const {
  auto found = m_NameLabels.find(baseId);
  return found != m_NameLabels.end() ? found->second : nullptr;
}

// Found by tag and not through a stored pointer, because refresh removes and recreates these
// labels.
Label* RiversKongUI::getStateLabel(int slot) const { return dynamic_cast<Label*>(getChildByTag(STATE_LABEL_TAG + slot)); }

void RiversKongUI::refresh() {
  if (!m_AliveMarker) return;
  const float s = m_PageScale;
  const float small = std::min(s, 1.0f);
  const int level = playerLevel();
  const std::string openGrid = skillOpenColumn("open_grid1");
  for (int i = 0; i < SLOTS; ++i) {
    // The old pieces go first, or each refresh would stack another set on top. Removing a frame
    // also removes the slot sprite inside it, so setSlot must register the new one below. The two
    // tag ranges, from 100 and from 105, stay apart for up to five slots.
    removeChildByTag(SLOT_FRAME_TAG + i);
    removeChildByTag(STATE_LABEL_TAG + i);
    const int openAt = listNumber(openGrid, static_cast<size_t>(i));
    // A slot opens on reaching its level exactly. With 30 in the list, level 29 shows "30级开启" and
    // level 30 shows "未放置".
    const bool open = level >= openAt;
    const Vec2 at(108.0f + 168.0f * static_cast<float>(i), 110 * s);
    Sprite* frame = NodeTool::addSprite(open ? "imgEquipBg6.png" : "imgEquipBgLock.png", Vec2(0.5f, 0.5f), at, this);
    UsedSkillSprite* slot = UsedSkillSprite::create(0, 0);
    if (frame != nullptr) {
      frame->setScale(small);
      frame->setTag(SLOT_FRAME_TAG + i);
      const Vec2 centre(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f);
      if (open) NodeTool::addSprite("imgWugongPeo.png", Vec2(0.5f, 0.5f), centre, frame);
      if (slot != nullptr) {
        slot->setPosition(centre);
        frame->addChild(slot);
      }
    }
    if (slot != nullptr) setSlot(static_cast<size_t>(i), slot, open);
    Label* state = NodeTool::addLabel(NodeTool::kSystemFont, open ? "未放置" : std::to_string(openAt) + "级开启", kStateColour, 20,
                                      Vec2(0.5f, 0.5f), at + Vec2(0, 80 * s), this);
    if (state != nullptr) {
      state->setScale(small);
      state->setTag(STATE_LABEL_TAG + i);
      // The slot keeps its label so that the loop over the grids can write the worn kung-fu's name
      // into it.
      if (slot != nullptr) slot->setStateLabel(state);
    }
  }

  for (KungfuInfo* info : SkillManager::getKungFuInfos([](const KungfuInfo* k) { return k->category == 2; })) {
    // A learned record carries its level in the last digit, while the maps use the base id: record
    // 2013 marks the icon filed under 2010, and the label takes the name from row 2013.
    const int base = info->kungfuId - info->kungfuId % 10;
    SkillSprite* icon = getIcon(base);
    if (icon == nullptr) continue;
    icon->setSkillInfo(info);
    icon->setNeedStudy(false);
    // Cleared for every learned icon here and set again below for those in a grid, so this loop
    // has to run before that one.
    icon->m_IsUsed = false;
    if (Label* name = getNameLabel(base)) {
      name->setString(column(SkillManager::getBaseData(info->kungfuId), "name"));
      name->setTextColor(kLabelBrown);
    }
    setUpgradeBadge(icon, canUpgrade(info));
  }

  const std::vector<KungfuGrid*> grids = SkillManager::getRiversGrids(nullptr);
  for (size_t i = 0; i < grids.size() && i < m_Slots.size(); ++i) {
    UsedSkillSprite* slot = m_Slots[i];
    if (slot == nullptr) continue;
    // Set for an empty grid too, since takeOff names the grid by this id in its request. Grids and
    // slots are paired by position, up to the shorter of the two.
    slot->setGridID(grids[i]->gridId);
    Label* state = slot->getStateLabel();
    if (state != nullptr) state->setTextColor(kStateColour);
    const int32_t worn = grids[i]->skillId;
    if (worn == 0) continue;
    if (state != nullptr) state->setString(SkillManager::getNameWithoutLevel(worn));
    slot->setSkillID(worn);
    if (SkillSprite* icon = getIcon(worn - worn % 10)) icon->m_IsUsed = true;
  }
}

void RiversKongUI::onTapOther(SkillSprite* icon) {
  if (icon == nullptr || icon->getBaseID() == 0) return;
  // Opened from the list there is no manual item at hand, so the popup gets item id 0 and its
  // decompose button stays hidden.
  if (RiversKongStudyUI* study = RiversKongStudyUI::create(icon->getBaseID(), false, 0)) {
    study->show();
    study->m_CloseCallback = redrawOnChange();
  }
}

void RiversKongUI::afterWear(size_t /*index*/, bool /*sent*/) {}

void RiversKongUI::takeOff(UsedSkillSprite* slot) {
  // The slot is emptied at once, ahead of the server's answer. The request carries the grid id and
  // not the kung-fu, so clearing the skill first loses nothing.
  slot->setSkillID(0);
  auto request = std::make_unique<ReqDischargeKungfuMessage>();
  request->gridId = slot->getGridID();
  sendGridRequest(std::move(request), false);
}

void RiversKongUI::onBtnTouch(Ref* /*sender*/, Control::EventType /*event*/) { SoundHelper::playBtnEffect(); }

void RiversKongUI::onEnter() {
  KongfuTabLayer::onEnter();
  refresh();
  // The hook is taken only when free, and m_OwnsHook remembers that. The lambda holds a bare this,
  // so the hook must not outlast the page.
  if (!EquipManager::refreshTipRiversKongfu) {
    EquipManager::refreshTipRiversKongfu = [this] { refresh(); };
    m_OwnsHook = true;
  }
}

void RiversKongUI::onExit() {
  // Only a hook set by this page is cleared; one that belonged to someone else stays in place.
  if (m_OwnsHook) EquipManager::refreshTipRiversKongfu = nullptr;
  m_OwnsHook = false;
  KongfuTabLayer::onExit();
}
