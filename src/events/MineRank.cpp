/*
 * Builds the demon king ranking popup and fills in the first killers once the server answers. init
 * lays out the title plate, the header strip and the rows, reading names and descriptions from
 * GlobalData, then asks the server for the ranking. onEnter registers the handler that hands the
 * answer to onRank, which writes each killer's name into the label getHolder finds in m_Holders.
 */
#include "events/MineRank.h"

#include "core/GlobalData.h"
#include "events/MineText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/MiningMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"

using namespace platform;

MineRank* MineRank::create() { return createWithInit<MineRank>(); }

Node* MineRank::getBackground() { return mine::board("imgPopupBoard2.png", 672, 875); }

bool MineRank::init() {
  if (!PopUI::init()) return false;
  const float w = m_Size.width;
  const float h = m_Size.height;
  if (Sprite* plate = NodeTool::addSprite("imgPopTitleBg.png", Vec2(0.5f, 0.5f), Vec2(w / 2, h), nullptr)) {
    addChild(plate, true);
    const Size size = plate->getContentSize();
    NodeTool::addSprite("mine_rank.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), plate);
  }
  if (Scale9Sprite* strip = NodeTool::addScale9Sprite("jmUpBg02.png", Rect(15, 7, 2, 5), Size(610, 75), Vec2(0.5f, 0.5f), Vec2(w / 2, 760), nullptr)) {
    addChild(strip, true);
    const struct {
      const char* text;
      float x;
    } headers[] = {{"妖怪排行", 85}, {"妖力说明", 305}, {"首功玩家", 525}};
    for (const auto& header : headers) {
      NodeTool::addLabel(NodeTool::kTitleFont, header.text, Color4B(255, 223, 210, 255), 26, Vec2(0.5f, 0.5f), Vec2(header.x, 37.5f), strip);
    }
  }
  Scale9Sprite* body = NodeTool::addScale9Sprite("mine_rank_content.png", Rect::ZERO, Size(596, 668), Vec2(0.5f, 0.5f), Vec2(w / 2, 382), nullptr);
  // Without the body picture the popup still opens, but with no rows and without sending the
  // request; m_Holders keeps its nulls.
  if (body == nullptr) return true;
  addChild(body, true);
  const auto& kings = GlobalData::getInstance()->m_MineBossInfos;
  const float rowHeight = 660.0f / KINGS;
  const Color4B brown(95, 45, 17, 255);
  for (int i = 0; i < KINGS; ++i) {
    // Rows hang from the top with a margin of 4 at both ends: each is 660 / 7, about 94.29, high,
    // so row 0 has its bottom at about 569.71 and row 6 at 4.
    Scale9Sprite* row = NodeTool::addScale9Sprite(i % 2 == 0 ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect::ZERO, Size(586, rowHeight),
                                                  Vec2(0.5f, 0), Vec2(298, 668 - 4 - rowHeight * static_cast<float>(i + 1)), body);
    // A skipped row leaves its m_Holders entry null, which onRank tolerates.
    if (row == nullptr) continue;
    std::string name;
    std::string description;
    // The king table is keyed from 1 while rows and m_Holders count from 0, so row 0 shows king 1.
    // A king without a record gets empty texts.
    auto king = kings.find(i + 1);
    if (king != kings.end() && king->second != nullptr) {
      name = king->second->name;
      description = king->second->description;
    }
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, name, brown, 24, Vec2(0.5f, 0.5f), Vec2(64, rowHeight / 2), row)) {
      label->setDimensions(136, 38);
      label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, description, brown, 20, Vec2(0.5f, 0.5f), Vec2(290, rowHeight / 2), row)) {
      label->setDimensions(268, 74);
      label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    }
    // The placeholder stays for a king the answer does not mention.
    m_Holders[static_cast<size_t>(i)] =
        NodeTool::addLabel(NodeTool::kSystemFont, "无", Color4B(182, 0, 0, 255), 24, Vec2(0.5f, 0.5f), Vec2(519, rowHeight / 2), row);
    if (Label* holder = m_Holders[static_cast<size_t>(i)]) {
      holder->setDimensions(137, 41);
      holder->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
  }
  PendingRequest::sendWithoutWait(std::make_unique<ReqYaoWangRankMessage>());
  return true;
}

void MineRank::onRank(const ResYaoWangRankMessage* message) {
  if (message == nullptr) return;
  for (const auto& row : message->ranks) {
    // An index without a label names no king of this board.
    if (row == nullptr) continue;
    // kingIndex is used as a zero-based row index, unlike the table keys in init: 0 is the top
    // row, and 7 gets null from getHolder.
    if (Label* holder = getHolder(row->kingIndex)) holder->setString(row->firstKiller);
  }
}

void MineRank::onEnter() {
  PopUI::onEnter();
  // The cast gives null for a message of another type, and onRank returns on null.
  registerMsgHandle(MessageHandle(ResYaoWangRankMessage::_ID, [this](Message* message) { onRank(dynamic_cast<ResYaoWangRankMessage*>(message)); },
                                  uniqueKey("YaoWangRank")));
}
