// One director frame over a scene of 2,000 nodes, 200 of them running actions.
#include <benchmark/benchmark.h>

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace {

using namespace platform;

// Builds the tree once and times only mainLoop; set-up and teardown stay outside the state loop.
// The director singleton is destroyed at both ends, so no scene or action is carried over from or
// into another benchmark.
void BM_DirectorFrame(benchmark::State& state) {
  Director::destroyInstance();
  Director* director = Director::getInstance();
  director->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  Scene* scene = Scene::create();
  director->runWithScene(scene);

  // 20 layers of 10 panels of 9 leaves: 20 + 200 + 1,800 = 2,020 nodes under the scene.
  int withActions = 0;
  for (int l = 0; l < 20; ++l) {
    Layer* layer = Layer::create();
    scene->addChild(layer, l);
    for (int p = 0; p < 10; ++p) {
      Node* panel = Node::create();
      panel->setContentSize(Size(100, 100));
      layer->addChild(panel, p % 3, p);
      for (int c = 0; c < 9; ++c) {
        Node* leaf = Node::create();
        leaf->setPosition(c * 10.0f, p * 10.0f);
        panel->addChild(leaf, c, c);
      }
      // Every panel runs one endless action (a move, a fade or an eased spin): 200 in all.
      ActionInterval* round = nullptr;
      // With p from 0 to 9, each layer gets four moves, three fades and three spins: 80, 60 and 60
      // over the 20 layers.
      switch (p % 3) {
        case 0:
          // The second move undoes the first, so a panel is back at its start after each
          // one-second round and never drifts, however many iterations run.
          round = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr);
          break;
        case 1:
          round = Sequence::create(FadeTo::create(0.4f, 100), FadeTo::create(0.4f, 255), nullptr);
          break;
        default:
          round = EaseSineInOut::create(RotateBy::create(1.0f, 360.0f));
          break;
      }
      panel->runAction(RepeatForever::create(round));
      ++withActions;
    }
  }
  // One untimed frame first keeps one-off first-frame work out of the measurement. The fixed step
  // makes the animation advance equally per iteration, whatever the machine's speed.
  director->mainLoop(1.0f / 60.0f);
  for (auto _ : state) director->mainLoop(1.0f / 60.0f);
  state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
  // The 2,020 nodes plus the scene itself; a literal, so it must change with the loop bounds
  // above.
  state.counters["nodes"] = 2021;
  benchmark::DoNotOptimize(withActions);
  Director::destroyInstance();
}
BENCHMARK(BM_DirectorFrame);

}  // namespace
