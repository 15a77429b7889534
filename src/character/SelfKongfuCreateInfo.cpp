/*
 * Builds the scrolling rules page and supplies the board, the frames and the close-button
 * placement that SelfKongfuInfoOrDown and SelfKongfuUp reuse. init validates the variant, lays the
 * two frames on the popup, puts a scroll view in the inner one and hands over to addPairs (heading
 * and body blocks) or addForgetLines (four short lines). Both fill the container from the bottom
 * upwards, because the labels are anchored at their bottom edge and their height is known only
 * after the text has wrapped.
 */
#include "character/SelfKongfuCreateInfo.h"

#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kHeading(220, 0, 0, 255);
const Color4B kBody(95, 32, 15, 255);
const Color4B kForgetText(89, 38, 20, 255);

// One block of the page, drawn as a red heading above a brown body. Where the body is empty, the
// heading carries the whole text.
struct Pair {
  const char* heading;
  const char* body;
};

// Entries stand in reading order. This table and kComprehendPairs must both keep six entries,
// since addPairs walks indices 5 to 0 of whichever it picks.
const Pair kCreatePairs[6] = {
    {"武功创建需玩家等级达到50级，并消耗一定元宝和银两。武功名称玩家可自行定义。", ""},
    {"玩家需从三种招式的武功中选取其中一支进行修炼。", ""},
    {"一击致命:",
     "具有较高的初始系数，每重领悟可获得较高的系数成长，武功释放攻击单个目标，武功效果领悟能力一般。\n"
     "1.领悟至三重有概率自身获得精准\n"
     "2.领悟至七重有概率自身获得致命一击\n"
     "3.领悟至十重有概率自身获得一鼓作气"},
    {"乱战高手:",
     "具有一般的初始系数，每重领悟可获得一般的系数成长，武功释放攻击三个目标，武功效果领悟能力一般。\n"
     "1.领悟至三重有概率自身获得大活神仙\n"
     "2.领悟至七重有概率自身获得全力进攻\n"
     "3.领悟至十重有概率自身获得狡兔三窟"},
    {"运筹帷幄:",
     "具有一般的初始系数，每重领悟可获得较低的系数成长，武功释放攻击两个目标，武功效果领悟能力较强。\n"
     "1.领悟至三重有概率自身获得不灭金身\n"
     "2.领悟至七重有概率自身获得清心\n"
     "3.领悟至十重有概率自身获得经脉尽断"},
    {"玩家需定义自创武功的类型：徒手、兵器、内功、奇术。", ""},
};

const Pair kComprehendPairs[6] = {
    {"一.玩家可将任意三本武功秘籍（江湖武功，绝世武功，绝世内功）融合，进行自创武功的领悟。", ""},
    {"二.武功秘籍可通过琅嬛福地，碎片兑换等途径获得。", ""},
    {"三.自创武功领悟的效果与使用的武功秘籍有关。",
     "1.一击致命领悟时系数的成长，为选择技能书对应的1级武功系数30%-40%。\n"
     "2.乱战高手领悟时系数的成长，为选择技能书对应的1级武功系数20%-30 % 。\n"
     "3.运筹帷幄领悟时系数的成长，为选择技能书对应的1级武功系数15%-30 % 。\n"
     "4.武功效果的领悟百分比与所选类型有关。"},
    {"四.自创武功的领悟需要消耗一定银两。", ""},
    {"五.自创武功的领悟需要满足以下条件：",
     "1.门派技能等级全部达到自创武功的提升等级。\n"
     "2.所用武功秘籍对应的武功达到自创武功的提升等级。\n"
     "3.自创武功熟练度达到升级要求，熟练度的提升可通过上阵武功获得，也可使用道具“一日千里”提升。\n"
     "4.自创武功在第三，第七，第十重时有概率自身获得特定技能。\n"
     "5.如若自创武功在第三，第七，第十重未获得自身领悟，则玩家可选择遗忘当前重的武功，之后重新领悟，直至获得自身领悟。\n"
     "6.自身领悟的效果除在遗忘第一重效果之外，不会被遗忘。\n"
     "7.同一自身领悟效果仅可获得一次。"},
    {"六.自身领悟效果",
     "一击致命：\n"
     "1.领悟至三重有概率自身获得精准\n"
     "2.领悟至七重有概率自身获得致命一击\n"
     "3.领悟至十重有概率自身获得一鼓作气\n"
     "乱战高手：\n"
     "1.领悟至三重有概率自身获得大活神仙\n"
     "2.领悟至七重有概率自身获得全力进攻\n"
     "3.领悟至十重有概率自身获得狡兔三窟\n"
     "运筹帷幄：\n"
     "1.领悟至三重有概率自身获得不灭金身\n"
     "2.领悟至七重有概率自身获得清心\n"
     "3.领悟至十重有概率自身获得经脉尽断"},
};

const char* const kForgetLines[4] = {
    "1.武功遗忘将直接减掉当前自创武功最后一重的效果。",
    "2.武功遗忘需要消耗一定的银两。",
    "3.武功遗忘后，不会获得对应效果技能书。",
    "4.当玩家遗忘第一重自创武功后，自创武功可重新创建。（同时，所有已获得自身领悟的效果去除）。",
};

// A wrapping label as wide as `width`, anchored at its bottom centre.
Label* addWrapped(int font, const std::string& text, const Color4B& color, int size, float width, float y, Node* parent) {
  // The width is set after creation, with a height of 0 so that the label grows with its wrapped
  // lines. Callers read the content height afterwards to place the next label.
  Label* label = NodeTool::addLabel(font, text, color, size, Vec2(0.5f, 0), Vec2(width / 2.0f, y), parent);
  if (label != nullptr) label->setDimensions(width, 0);
  return label;
}

}  // namespace

SelfKongfuCreateInfo* SelfKongfuCreateInfo::create(INFOTYPE type) { return createWithInit<SelfKongfuCreateInfo>(type); }

Node* SelfKongfuCreateInfo::makeBoard(const Size& size) {
  return NodeTool::createPopupBoard("imgPopupBoard2.png", size);
}

Node* SelfKongfuCreateInfo::addFrames(PopUI* popup, const Size& outer, const Size& inner) {
  // 334 is half of the 668-point board width. The centre lies slightly below the middle of the
  // board: a height of 800 gives a y of about 378, a height of 1000 about 473.
  const Size board = popup->getBoardSize();
  Scale9Sprite* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), outer, Vec2(0.5f, 0.5f),
                                                 Vec2(334.0f, board.height * 35.0f / 74.0f), nullptr);
  if (back == nullptr) return nullptr;
  popup->addChild(back, true);
  // The inner frame is a child of the outer one, so its position is in the outer frame's space: an
  // outer size of 600 x 700 gives (300, 350).
  return NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), inner, Vec2(0.5f, 0.5f),
                                   Vec2(outer.width / 2.0f, outer.height / 2.0f), back);
}

void SelfKongfuCreateInfo::showCloseButton(ControlButton* close) {
  if (close == nullptr) return;
  close->setVisible(true);
  // The shift is relative to the current position, so call this once per popup and after
  // PopUI::init; a second call would move the button another 20 points.
  close->setPosition(close->getPosition() + Vec2(20, 20));
}

Node* SelfKongfuCreateInfo::getTitle() { return Sprite::createWithSpriteFrameName("Explain.png"); }

bool SelfKongfuCreateInfo::init(INFOTYPE type) {
  // Refused before anything is built, so past this line the type is one of the three enum values.
  if (type < CREATE || type > COMPREHEND) return false;
  m_Type = type;
  if (!PopUI::init()) return false;
  showCloseButton(m_CloseButton);
  Node* inner = addFrames(this, Size(600, 700), Size(580, 670));
  if (inner == nullptr) return false;
  const Size frame = inner->getContentSize();
  // 20 points smaller than the frame each way and placed at (10, 10), which leaves a 10-point
  // margin all round: a 580 x 670 frame gets a 560 x 650 view.
  m_ScrollView = ScrollView::create(Size(frame.width - 20.0f, frame.height - 20.0f), Node::create());
  if (m_ScrollView == nullptr) return false;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setBounceable(true);
  m_ScrollView->setPosition(Vec2(10, 10));
  inner->addChild(m_ScrollView);
  if (m_Type == FORGET) {
    addForgetLines();
  } else {
    addPairs();
  }
  return true;
}

void SelfKongfuCreateInfo::addPairs() {
  const Pair* pairs = m_Type == CREATE ? kCreatePairs : kComprehendPairs;
  Node* container = m_ScrollView->getContainer();
  const float width = m_ScrollView->getViewSize().width;
  float y = 20.0f;
  // Goes from the last block to the first, and puts each body down before its heading, so that the
  // page reads downwards. y is the bottom edge of the next label: a body 100 high at y 20 puts its
  // heading at 130. A label that could not be made takes no room.
  for (int i = 5; i >= 0; --i) {
    if (Label* body = addWrapped(NodeTool::kSystemFont, pairs[i].body, kBody, 22, width, y, container)) {
      y += body->getContentSize().height + 10.0f;
    }
    if (Label* heading = addWrapped(NodeTool::kTitleFont, pairs[i].heading, kHeading, 28, width, y, container)) {
      y += heading->getContentSize().height + 10.0f;
    }
  }
  // y is now the full content height. The offset below is the view height less y, so a 650-point
  // view over 1650 points of text starts at -1000, with the container's top edge at the top of the
  // view.
  m_ScrollView->setContainerSize(Size(width, y));
  // Read from the top.
  m_ScrollView->setContentOffset(Vec2(0, m_ScrollView->getViewSize().height - y));
}

void SelfKongfuCreateInfo::addForgetLines() {
  Node* container = m_ScrollView->getContainer();
  const Size view = m_ScrollView->getViewSize();
  // The container is exactly as large as the view, and the lines are stacked from 30 points below
  // its middle: 295 for a view 650 high.
  m_ScrollView->setContainerSize(view);
  float y = view.height / 2.0f - 30.0f;
  for (int i = 3; i >= 0; --i) {
    if (Label* line = addWrapped(NodeTool::kSystemFont, kForgetLines[i], kForgetText, 26, view.width, y, container)) {
      y += line->getContentSize().height + 10.0f;
    }
  }
}
