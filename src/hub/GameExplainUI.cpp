/*
 * Shows one long scrolling page of coloured text in a popup. The paragraphs exist first as plain
 * data, listed from the bottom of the page to its top, and refresh() turns each one into a rich
 * text placed above the one before. init() must have built the frame, the inner page and the
 * scroll view by then, since the blocks go into that view's container. The running height of the
 * stack ends up as the container's height and as the scroll offset that brings the top into view.
 */
#include "hub/GameExplainUI.h"

#include "platform/engine/Director.h"
#include "platform/labels/RichText.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const char* const kFont = "DroidSansFallback";
const char* const kGameTitle = "青峰剑影录";
const Color3B kBody(65, 27, 6);
const Color3B kEmphasis(201, 0, 0);
const Color3B kHeading(0, 20, 215);
constexpr float kTextSize = 22.0f;
constexpr float kHeadingSize = 26.0f;

GameExplainUI::Piece body(const std::string& text) { return {text, kBody, kTextSize}; }
GameExplainUI::Piece stress(const std::string& text) { return {text, kEmphasis, kTextSize}; }
GameExplainUI::Piece tinted(const std::string& text, const Color3B& color) { return {text, color, kTextSize}; }
// The gap lies above the block, so these 30 units part a heading from the section over it, not
// from its own paragraphs below.
GameExplainUI::Block heading(const std::string& text) { return {{{text, kHeading, kHeadingSize}}, 30.0f}; }

}  // namespace

GameExplainUI* GameExplainUI::create() { return createWithInit<GameExplainUI>(); }

// Because the stack grows upward, the list runs backwards: a section's last paragraph is pushed
// first and its heading after all its paragraphs. A new section pushed at the end of the list
// would open the page.
std::vector<GameExplainUI::Block> GameExplainUI::blocks() {
  const std::string title = kGameTitle;
  std::vector<Block> list;
  // The publication lines: their values belong to the publisher and are not known here.
  for (int i = 0; i < 5; ++i) list.push_back({{body("    ")}, 10.0f});
  list.push_back(heading("版权信息"));
  // The gap of 20 is the room between this paragraph and its own heading; neighbouring paragraphs
  // of one section stand 10 apart.
  list.push_back({{body("    当玩家角色等级达到11级后就可以组队了。去寻找你喜欢的玩家一起组队打副本，这样效率更高，并且会掉落点化符。但BOSS挑战是不可以组队的。")}, 20.0f});
  list.push_back(heading("组队介绍"));
  list.push_back({{body("    武功分为门派武功、江湖武功、绝世武功、绝世内功。门派武功只有相应的门派才可学习，每个门派武功有6种。江湖武功可使用秘籍学习，不限门派，共有14种。每个江湖武功都需要一定的"),
                   stress("武学资质"), body("，提高武学资质可使用"), stress("丹药"), body("或"), stress("令牌提炼"),
                   body("。绝世武功、绝世内功可使用秘籍学习，不限门派。绝世武功共8种，绝世内功共8种都需要一定的"),
                   stress("武学资质\t"), body("，提高武学资质可使用"), stress("丹药"), body("或"), stress("令牌提炼"), body("。")},
                  20.0f});
  list.push_back(heading("武功介绍"));
  list.push_back({{body("    同时您可用点化符点化任意部位的装备，使其获得强力的神器属性。")}, 10.0f});
  list.push_back({{body("    装备一共有6种品质，分别对应的颜色为"), tinted("白色（普通）", Color3B(255, 255, 255)), body("→"),
                   tinted("绿色（优秀）", Color3B(16, 142, 19)), body("→"), tinted("蓝色（精良）", Color3B(0, 127, 180)),
                   body("→"), tinted("紫色（稀有）", Color3B(133, 3, 216)), body("→"),
                   tinted("橙色（珍宝）", Color3B(235, 55, 0))},
                  10.0f});
  list.push_back({{body("    您总共有"), stress("10"), body("个部位可装备"), stress("10"), body("种不同类型的装备。")}, 20.0f});
  list.push_back(heading("装备系统介绍"));
  list.push_back({{body("    《" + title + "》里共有8个门派，分别为，少林，武当，丐帮，清虚门，神策门，五毒宗，娥眉，谪仙宫。每个门派的定位都由您来决定，不同的装备，不同的武功，不同的成长路线就会变换门派的定位。")}, 20.0f});
  list.push_back(heading("门派介绍"));
  list.push_back({{body("    除了挂机外，您还可以选择"), stress("挑战关卡BOSS"),
                   body("！战胜BOSS之后可以开启下一级别的关卡，之后您可以通过更换地图更换至下一级别的关卡，来获得更多的经验、金币以及更好的装备。")},
                  10.0f});
  list.push_back({{body("    离线挂机最长持续时间为"), stress("24小时"),
                   body("，当您的背包满时会自动将之后获得装备卖出。您可以在战斗设置里设置自动卖出来防止背包变满的情况。")},
                  10.0f});
  // As the last block pushed, this is the first paragraph a player reads, and its gap of 10
  // becomes the margin at the top of the page.
  list.push_back({{body("    《" + title + "》里所有的升级打怪都是"), stress("自动"),
                   body("行为，无需您手动操作，甚至于您退出游戏后仍然在默默帮助您离线打怪升级拿出装备，当您再次登录的时候即能获得您离开这段时间的所有收益。")},
                  10.0f});
  return list;
}

Node* GameExplainUI::getBackground() {
  return NodeTool::createPopupBoard("imgPopupBoard2.png");
}

Node* GameExplainUI::getTitle() { return Sprite::createWithSpriteFrameName("gameExplainTitle.png"); }

bool GameExplainUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);

  Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("redTextBack.png", Rect(45, 45, 1, 1));
  // A plain node stands in when the frame picture can't be had, so the sizes and children below
  // work either way; the inner page does the same.
  m_Content = frame != nullptr ? static_cast<Node*>(frame) : Node::create();
  // 960 - 140 gives a frame 820 high; from its base at 50 it reaches 870 and leaves 90 units free
  // above it.
  m_Content->setContentSize(Size(600, HEIGHT - 140));
  m_Content->setAnchorPoint(Vec2(0.5f, 0.0f));
  m_Content->setPosition(Vec2(WIDTH / 2, 50));
  addChild(m_Content, true);

  const Size outer = m_Content->getContentSize();
  Scale9Sprite* page = Scale9Sprite::createWithSpriteFrameName("imgBg34.png", Rect(40, 40, 1, 1));
  Node* inner = page != nullptr ? static_cast<Node*>(page) : Node::create();
  inner->setContentSize(Size(580, outer.height - 30));
  inner->setAnchorPoint(Vec2(0.5f, 0.5f));
  inner->setPosition(Vec2(outer.width / 2, outer.height / 2));
  m_Content->addChild(inner);

  const Size pageSize = inner->getContentSize();
  // The inner page is 820 - 30 = 790 high and the view 790 - 30 = 760; placing the view at (10,
  // 15) centres it in the 580-wide page.
  m_ScrollView = ScrollView::create(Size(560, pageSize.height - 30), nullptr);
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setBounceable(true);
  // The height of 0 holds only until refresh() has measured the texts.
  m_ScrollView->setContainerSize(Size(560, 0));
  m_ScrollView->setPosition(Vec2(10, 15));
  inner->addChild(m_ScrollView);

  refresh();
  return true;
}

// Can be called again at will: the container is emptied first, so blocks don't pile up twice.
// Before init() has made the scroll view it does nothing.
void GameExplainUI::refresh() {
  if (m_ScrollView == nullptr) return;
  Node* container = m_ScrollView->getContainer();
  container->removeAllChildren();
  const float width = m_ScrollView->getViewSize().width;
  float y = 20.0f;
  for (const Block& block : blocks()) {
    RichText* text = RichText::create();
    // The width has to be set before the text is measured, since line breaks, and so the height,
    // depend on it.
    text->setContentSize(Size(BLOCK_WIDTH, 0));
    int tag = 0;
    for (const Piece& piece : block.pieces) {
      text->pushBackElement(RichElementText::create(++tag, piece.color, 255, piece.text, kFont, piece.size));
    }
    const float height = text->getTextSize().height;
    text->setContentSize(Size(BLOCK_WIDTH, height));
    text->setAnchorPoint(Vec2(0.5f, 0.0f));
    text->setPosition(Vec2(width / 2, y));
    container->addChild(text);
    // A block 44 high at y = 20 with a gap of 10 puts the next one at 20 + 44 + 10 = 74.
    y += height + block.gap;
  }
  m_ScrollView->setContainerSize(Size(width, y));
  // The page opens on its first paragraph, at the top of the stack.
  m_ScrollView->setContentOffset(Vec2(0, m_ScrollView->getViewSize().height - y));
}
