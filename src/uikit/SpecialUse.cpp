/*
 * Builds the decorative nodes of the UI: particle effects, blinking badges, a description overlay
 * and the level-up show. An integer kind selects an effect: particleFile() and particleTexture()
 * turn it into a plist and a picture, and getSpecial() combines them. The gem, fuben, equipment
 * and level-up methods choose kinds, places and motion on top of that. The get methods that build
 * nodes return them for the caller to attach, while the add methods attach to the node they are
 * given.
 */
#include "uikit/SpecialUse.h"

#include "platform/base/Log.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// Indexed by kind - 31, so the order is fixed by the kind numbers: kind 33 is entry 2, "quanLv01".
const char* const kQuan[] = {"quanBai01", "quanBai02", "quanLv01",    "quanLv02",    "quanLan01", "quanLan02",
                             "quanZi01",  "quanZi02",  "quanCheng01", "quanCheng02", "quanFen01", "quanFen02"};
// The shoufa, xiuxing and xingzuo series share one pattern; the first two and the 7th and 8th
// entries reuse one file.
const char* const kSeries[] = {"Bai01", "Bai01", "Lv01",    "Lv02",    "Lan01", "Lan02",
                               "Zi01",  "Zi01",  "Cheng01", "Cheng02", "Fen01", "Fen02"};

// A loop around a rectangle of w by h: right, up, left, down (or the opposite), each side at
// `seconds` (a negative value means "at 800 points per second").
RepeatForever* loopAround(float w, float h, float seconds, bool reverse) {
  // With a negative `seconds`, a side of 400 points takes 0.5 s. With a fixed time all sides last
  // equally long, so the spark moves faster along the longer ones.
  auto side = [seconds](float length) { return seconds >= 0.0f ? seconds : std::abs(length) / 800.0f; };
  const float sx = reverse ? -w : w;
  const float sy = reverse ? -h : h;
  // The four moves add up to zero, so the loop ends where it began and does not drift however
  // often it repeats. The path starts at the node's own position: the lower left corner for the
  // normal direction, the upper right one for the reverse.
  return RepeatForever::create(Sequence::create(MoveBy::create(side(w), Vec2(sx, 0.0f)),
                                                MoveBy::create(side(h), Vec2(0.0f, sy)),
                                                MoveBy::create(side(w), Vec2(-sx, 0.0f)),
                                                MoveBy::create(side(h), Vec2(0.0f, -sy))));
}

}  // namespace

SpecialUse* SpecialUse::getInstance() {
  static SpecialUse* instance = [] {
    auto* made = new SpecialUse();
    made->init();
    return made;  // one reference kept for the whole run
  }();
  return instance;
}

std::string SpecialUse::particleFile(int kind) {
  switch (kind) {
    case 6: case 7: case 15: case 16: case 17: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
      return "plist/NO" + std::to_string(kind) + ".plist";
    default:
      break;
  }
  if (kind >= 31 && kind <= 42) return std::string("plist/") + kQuan[kind - 31] + ".plist";
  // Three ranges of twelve kinds share kSeries and differ in the prefix only: kind 45 is entry 2,
  // "plist/sfLv01.plist", and kinds 43 and 44 both give "plist/sfBai01.plist".
  if (kind >= 43 && kind <= 54) return std::string("plist/sf") + kSeries[kind - 43] + ".plist";
  if (kind >= 55 && kind <= 66) return std::string("plist/xx") + kSeries[kind - 55] + ".plist";
  if (kind >= 67 && kind <= 78) return std::string("plist/xz") + kSeries[kind - 67] + ".plist";
  // The empty name means an unknown kind, such as 8 or 30, and makes getSpecial() return null.
  return std::string();
}

std::string SpecialUse::particleTexture(int kind) {
  // Covers the same kinds as particleFile(); a kind added there needs a picture here too, or
  // getSpecial() asks the texture cache for an empty path.
  switch (kind) {
    case 6: return "special/tx06.png";
    case 7: return "special/tx07.png";
    case 15: case 16: return "special/tx04.png";
    case 17: return "special/tx01.png";
    case 21: return "special/tx21.png";
    case 22: case 23: case 24: case 26: return "special/tx02.png";
    case 25: case 27: return "special/tx08.png";
    default: break;
  }
  if (kind >= 31 && kind <= 54) return "special/tx02.png";
  if (kind >= 55 && kind <= 66) return "special/tx21.png";
  if (kind >= 67 && kind <= 78) return "special/tx02.png";
  return std::string();
}

ParticleSystem* SpecialUse::getSpecial(int kind) {
  const std::string file = particleFile(kind);
  if (file.empty()) return nullptr;
  ParticleSystem* particle = ParticleSystemQuad::create(file);
  if (particle == nullptr) return nullptr;
  // If the picture cannot be loaded, the particle system is still returned with whatever its plist
  // set up.
  if (Texture2D* texture = TextureCache::getInstance()->addImage(particleTexture(kind))) {
    particle->setTexture(texture);
  }
  return particle;
}

// The two glows blink in opposite phase over a 0.6 s cycle: white fades out while yellow, starting
// at opacity 0, fades in. The symbol is added last so that it draws over both. A kind other than
// 1, 2 or 3 gives the glow alone.
Sprite* SpecialUse::getEffect(int kind) {
  Sprite* badge = Sprite::create();
  if (Sprite* white = Sprite::createWithSpriteFrameName("imgEffectWhite.png")) {
    white->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.3f), FadeIn::create(0.3f))));
    badge->addChild(white);
  }
  if (Sprite* yellow = Sprite::createWithSpriteFrameName("imgEffectYellow.png")) {
    yellow->setPosition(Vec2(1.0f, -3.0f));
    yellow->setOpacity(0);
    yellow->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.3f), FadeOut::create(0.3f))));
    badge->addChild(yellow);
  }
  const char* picture = kind == 1 ? "imgEffectNew.png" : kind == 2 ? "imgEffectFull.png" : kind == 3 ? "imgTaskTip.png" : nullptr;
  if (picture != nullptr) {
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(picture)) badge->addChild(sprite);
  }
  return badge;
}

void SpecialUse::runMove(Node* node, float x) {
  if (node == nullptr) return;
  // `x` stretches the rhythm, not the distance: 0 gives 1 s up and 1 s down, 2 gives 2 s each way.
  // Nodes given different values bob out of step.
  const float half = x * 0.5f + 1.0f;
  node->runAction(RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(half, Vec2(0.0f, 20.0f)), 2.0f),
                                                         EaseInOut::create(MoveBy::create(half, Vec2(0.0f, -20.0f)), 2.0f))));
}

LayerColor* SpecialUse::getColorLayer(const Size& size, const Vec2& centre, int /*n*/, const char* title,
                                      const char* text) {
  LayerColor* layer = LayerColor::create(Color4B(50, 50, 50, 200), size.width, size.height);
  layer->setName("colorLay");
  layer->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Turns the wanted centre into the lower left corner: centre (320, 480) with size 400 by 200
  // gives (120, 380).
  layer->setPosition(Vec2(centre.x - size.width / 2, centre.y - size.height / 2));
  layer->setScaleY(0.0f);
  layer->runAction(ScaleTo::create(0.5f, 1.0f, 1.0f));
  // Text waits until the box has partly unfolded: the box takes 0.5 s, the labels start at 0.3 s
  // and are fully visible at 0.8 s.
  auto fadeIn = [](Node* node) {
    if (node == nullptr) return;
    node->setOpacity(0);
    node->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.5f)));
  };
  Label* titleLabel = NodeTool::addLabel(NodeTool::kSystemFont, title != nullptr ? title : "", Color4B(255, 255, 255, 255), 22,
                                         Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height - 20), layer);
  fadeIn(titleLabel);
  Label* body = NodeTool::addLabel(NodeTool::kSystemFont, text != nullptr ? text : "", Color4B(255, 255, 255, 255), 22,
                                   Vec2(0.0f, 1.0f), Vec2(10.0f, size.height - 40), layer);
  // Leaves a margin of 10 on both sides, so a box 400 wide wraps its text at 380.
  if (body != nullptr) body->setDimensions(size.width - 20, size.height - 50);
  fadeIn(body);
  fadeIn(NodeTool::addLabel(NodeTool::kSystemFont, "再次点击关闭描述", Color4B(255, 255, 255, 255), 22,
                            Vec2(0.5f, 0.5f), Vec2(size.width / 2, 20.0f), layer));
  const Size screen = Director::getInstance()->getWinSize();
  // An invisible button of screen size, so that a click outside the box can close it too. The
  // handler reaches the overlay through the button's parent, so the button must stay a direct
  // child of the layer.
  ControlButton* closer = createControlButton(
      "imgBg34.png", nullptr, nullptr, nullptr,
      [](Ref* sender, Control::EventType) {
        if (auto* button = dynamic_cast<Node*>(sender)) {
          if (Node* overlay = button->getParent()) overlay->removeFromParent();
        }
      },
      screen, false, 10, 1.0f, 1.0f);
  if (closer != nullptr) {
    closer->setOpacity(0);
    closer->setAnchorPoint(Vec2(0.5f, 0.5f));
    closer->setPosition(Vec2(size.width / 2, size.height / 2));
    layer->addChild(closer);
  }
  return layer;
}

// Maps a level to a pair of effects. Type 4 takes the first from kinds 31 to 42 and type 5 from 43
// to 54. Another type, or a level above 20 for type 4 or above 15 for type 5, gives an empty node,
// not null.
Node* SpecialUse::getGemAndThroughSpecial(int level, int type) {
  Node* node = Node::create();
  int first = 0;
  int second = 0;
  if (type == 4) {
    // Indexed by level - 4, with 17 entries for levels 4 to 20: level 5 gives 32, level 15 gives
    // 37 and level 20 gives 42. Raising the top level needs a longer table.
    static const int kByLevel[] = {/*<=4*/ 31, 32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 38, 39, 40, 41, 42};
    if (level <= 4) first = 31;
    else if (level <= 20) first = kByLevel[level - 4];
    // Each series has twelve kinds, so 24 further on is the same place two series later: 31 pairs
    // with 55 and 42 with 66.
    if (first != 0) second = first + 24;
  } else if (type == 5) {
    // From level 5 the kind rises by one per level: 5 gives 44 and 15 gives 54, the last of its
    // series.
    if (level <= 4) first = 43;
    else if (level <= 15) first = 39 + level;
    if (first != 0) second = first + 24;
  }
  if (first == 0) return node;
  if (ParticleSystem* a = getSpecial(first)) {
    if (type == 5) a->setPositionY(-25.0f);
    node->addChild(a);
  }
  if (ParticleSystem* b = getSpecial(second)) node->addChild(b);
  return node;
}

void SpecialUse::addFubenSpecial(Node* node, int kind) {
  if (node == nullptr) return;
  const Size size = node->getContentSize();
  ParticleSystem* spark = getSpecial(kind == 2 ? 25 : 15);
  if (spark == nullptr) return;
  float w = size.width;
  float h = size.height;
  if (kind == 2) {
    spark->setPosition(Vec2(0.0f, 0.0f));
  } else {
    // Keeps the loop inside the frame: a node of 230 by 130 gets a path of 200 by 100 from (20,
    // 15) to (220, 115). At 800 points per second one round takes 0.75 s.
    w -= 30.0f;
    h -= 30.0f;
    spark->setPosition(Vec2(20.0f, 15.0f));
  }
  spark->runAction(loopAround(w, h, -1.0f, false));
  node->addChild(spark, 1, FUBEN_SPARK_TAG);
}

// The artifact value picks the tier: 1 to 29 gives one circling spark, 30 to 44 another spark plus
// a still effect, 45 and more two sparks plus a still effect. A piece without a positive type and
// value gets nothing.
void SpecialUse::addEquipSpecial(Node* node, EquipInfo* piece) {
  if (node == nullptr || piece == nullptr || piece->artifactAttrType <= 0 || piece->artifactAttrValue <= 0) return;
  const float w = node->getContentSize().width;
  const float h = node->getContentSize().height;
  const int value = piece->artifactAttrValue;
  auto add = [&](int kind, const Vec2& at, RepeatForever* loop) {
    ParticleSystem* effect = getSpecial(kind);
    if (effect == nullptr) return;
    effect->setPosition(at);
    if (loop != nullptr) effect->runAction(loop);
    node->addChild(effect);
  };
  if (value < 30) {
    add(15, Vec2(-2.0f, -2.0f), loopAround(w, h, 0.3f, false));
  } else if (value < 45) {
    add(16, Vec2(-2.0f, -2.0f), loopAround(w, h, 0.3f, false));
    add(6, Vec2(50.0f, 50.0f), nullptr);
  } else {
    add(15, Vec2(0.0f, 0.0f), loopAround(w, h, 0.3f, false));
    // Starting at the opposite corner with the reversed path keeps this spark diagonally across
    // from the first: when one is at (10, 0), the other is at (w - 10, h).
    add(17, Vec2(w, h), loopAround(w, h, 0.3f, true));
    add(7, Vec2(w / 2, h / 2), nullptr);
  }
}

// Assembles a timed show: the bar at 1.0 s, four stamps from 1.3 s and five fireworks from 2.0 s.
// The sound plays during this call, so make the layer only when it is about to be shown.
Layer* SpecialUse::getLevelUpLayer() {
  Layer* layer = Layer::create();
  SoundHelper::levelUpEffect();

  // The bar is revealed from the left by sliding its stencil copy onto it.
  Sprite* bar = Sprite::createWithSpriteFrameName("imgEffectBar.png");
  const float barWidth = bar != nullptr ? bar->getContentSize().width : 0.0f;
  if (bar != nullptr) {
    Sprite* stencil = Sprite::createWithSpriteFrameName("imgEffectBar.png");
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    // The stencil starts one bar width to the left, where it covers none of the bar: a bar 300
    // wide has its stencil slide from x 100 to 400.
    stencil->setPosition(Vec2(400.0f - barWidth, 848.0f));
    stencil->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.3f, Vec2(400.0f, 848.0f))));
    bar->setPosition(Vec2(400.0f, 848.0f));
    clip->addChild(bar);
    layer->addChild(clip);
  }
  if (ParticleSystem* sweep = getSpecial(22)) {
    sweep->setDuration(1.3f);
    sweep->setOpacity(0);
    sweep->setPosition(Vec2(400.0f - barWidth / 2, 848.0f));
    // The sweep rides the edge being revealed, from x 250 to 550 for a bar 300 wide. Its delay and
    // move time must match the stencil's, and its duration of 1.3 s is their sum.
    sweep->runAction(Sequence::create(DelayTime::create(1.0f), Show::create(), FadeIn::create(0.0f),
                                      MoveTo::create(0.3f, Vec2(400.0f + barWidth / 2, 848.0f))));
    layer->addChild(sweep);
  }
  struct Stamp {
    const char* frame;
    float x, delay, from, to;
  };
  const Stamp stamps[] = {{"imgEffectGong.png", 218.0f, 1.3f, 2.0f, 1.0f},
                          {"imgEffectXi.png", 331.0f, 1.4f, 2.0f, 1.0f},
                          {"ImgEffectSheng.png", 440.0f, 1.5f, 2.0f, 1.0f},
                          {"imgEffectJi.png", 552.0f, 1.6f, 2.2f, 1.1f}};
  for (const Stamp& stamp : stamps) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(stamp.frame);
    if (sprite == nullptr) continue;
    sprite->setPosition(Vec2(stamp.x, 900.0f));
    // Hidden until its delay is over; it then appears at once at the larger scale and shrinks into
    // place in 0.3 s. The last stamp settles at 1.9 s, just before the first firework.
    sprite->setOpacity(0);
    sprite->setScale(stamp.from);
    sprite->runAction(Sequence::create(DelayTime::create(stamp.delay), FadeIn::create(0.0f),
                                       ScaleTo::create(0.3f, stamp.to)));
    layer->addChild(sprite);
  }
  for (int i = 0; i < 5; ++i) {
    // The marker is a child of the layer, so a firework never outlives it.
    Node* marker = Node::create();
    layer->addChild(marker);
    // Fires at 2.0, 2.4, 2.8, 3.2 and 3.6 s. The int is allocated inside the callback, so a marker
    // removed early leaves nothing to free. Capturing `this` relies on the instance staying alive
    // for the whole run.
    marker->runAction(Sequence::create(DelayTime::create(2.0f + 0.4f * static_cast<float>(i)),
                                       CallFuncN::create([this, i](Node* target) { getYanhuo(target, new int(i)); })));
  }
  // The layer removes itself, and that stops any markers still waiting; LEVEL_UP_SECONDS has to
  // exceed 3.6 for the last firework to start.
  layer->runAction(Sequence::create(DelayTime::create(LEVEL_UP_SECONDS), RemoveSelf::create()));
  return layer;
}

// Takes ownership of `data`, which must be null or an int made with new. It is copied and freed
// before the target is checked, so the early return leaks nothing.
void SpecialUse::getYanhuo(Node* target, void* data) {
  const int index = data != nullptr ? *static_cast<int*>(data) : 0;
  delete static_cast<int*>(data);
  if (target == nullptr || target->getParent() == nullptr) return;
  // The place for indexes 2 and 4, and for any other index not listed below.
  Vec2 at(453.0f, 1032.0f);
  if (index == 0) at = Vec2(385.0f, 1134.0f);
  else if (index == 1) at = Vec2(228.0f, 1084.0f);
  else if (index == 3) at = Vec2(546.0f, 1092.0f);
  if (ParticleSystem* firework = getSpecial(24)) {
    firework->setPosition(at);
    // Attached to the marker's parent at order 1, which draws it above the bar and the stamps.
    target->getParent()->addChild(firework, 1);
  }
}
