/*
 * Checks the frame cache, texture cache, sprites, Scale9 sprites and shader programs against tiny
 * files written to a temporary directory. The fixture writes a sheet and two header-only images
 * and points the search path at that directory, so tests name files by relative path. A sheet load
 * registers frames that sprites then look up by name, while direct image loads go through the
 * texture cache. The caches are reached through getInstance, so state set on them lives outside
 * the fixture object. Asynchronous results arrive only when a test runs engine frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/files/FileUtils.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/ShaderProgram.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"
#include "support/WidgetHarness.h"

namespace {

using namespace platform;
using testing_support::TempDir;
using testing_support::writeFixtureFile;

// A PNG header is all the texture cache reads: signature, IHDR, width and height.
std::string pngHeader(uint32_t width, uint32_t height) {
  // The first hex escape ends at P because P is not a hex digit, so 0x89 stays a single byte.
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed because the literal starts with NUL bytes, which would otherwise
  // give an empty string. The 8 bytes are the big-endian chunk length 13 followed by the chunk
  // name.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height}) {
    // PNG stores integers big-endian, so the high byte goes first: 720 is 0x2D0 and is written as
    // 00 00 02 D0.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  }
  // Fills the rest of the 13-byte IHDR body: 4 for width, 4 for height and 5 here. No checksum or
  // pixel data follows, so a reader that decodes the image could not use these files.
  bytes += std::string(5, '\0');
  return bytes;
}

// One rotated, trimmed frame and one plain frame. btnOk.png has a 100x50 rect but a 104x56 source
// size, so a test can tell which of the two a sprite uses.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>btnOk.png</key><dict>
      <key>frame</key><string>{{2,4},{100,50}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{104,56}</string>
    </dict>
    <key>icon.png</key><dict>
      <key>frame</key><string>{{110,4},{30,30}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{30,30}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>ui.png</string>
  </dict>
</dict></plist>)";

class SpriteCacheTest : public testing_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The sheet names its texture as plain ui.png, so the image has to sit beside the plist in
    // Images.
    writeFixtureFile(dir.file("Images/ui.plist"), kSheet);
    writeFixtureFile(dir.file("Images/ui.png"), pngHeader(256, 128));
    writeFixtureFile(dir.file("pic/bg.png"), pngHeader(720, 1280));
    FileUtils::getInstance()->setSearchPaths({dir.path()});
  }
  void TearDown() override {
    // The search path is cleared while dir still exists, since a member is destroyed only after
    // TearDown has returned.
    FileUtils::getInstance()->setSearchPaths({});
    WidgetTest::TearDown();
  }

  TempDir dir;
};

TEST_F(SpriteCacheTest, SheetFramesCarryRectOffsetRotationAndSize) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("Images/ui.plist"));
  EXPECT_EQ(cache->frameCount(), 2u);
  SpriteFrame* ok = cache->getSpriteFrameByName("btnOk.png");
  ASSERT_NE(ok, nullptr);
  // The rect is expected exactly as the sheet writes it; width and height are not swapped for the
  // rotated frame.
  EXPECT_EQ(ok->getRect(), Rect(2, 4, 100, 50));
  EXPECT_EQ(ok->getOffset(), Vec2(1, -2));
  EXPECT_TRUE(ok->isRotated());
  EXPECT_EQ(ok->getOriginalSize(), Size(104, 56));
  ASSERT_NE(ok->getTexture(), nullptr);
  // The key joins the plist's own folder with the texture name from its metadata: Images/ plus
  // ui.png.
  EXPECT_EQ(ok->getTexture()->getKey(), "Images/ui.png");
  EXPECT_EQ(ok->getTexture()->getContentSize(), Size(256, 128));

  // A sprite takes the untrimmed size; changing its frame changes its size and its dump.
  Sprite* sprite = Sprite::createWithSpriteFrameName("btnOk.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(104, 56));
  EXPECT_TRUE(sprite->setSpriteFrame("icon.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
  // A failed change returns false and leaves the previous frame in place, which the next check
  // confirms.
  EXPECT_FALSE(sprite->setSpriteFrame("nothing.png"));
  EXPECT_EQ(sprite->getFrameName(), "icon.png");
  sprite->setFlippedX(true);
  sprite->setFlippedY(true);
  const std::string line = testing_support::dumpTree(sprite);
  EXPECT_NE(line.find("frame=\"icon.png\""), std::string::npos) << line;
  EXPECT_NE(line.find("flipX=1"), std::string::npos) << line;
  EXPECT_NE(line.find("flipY=\"1\""), std::string::npos) << line;

  cache->removeSpriteFramesFromFile("Images/ui.plist");
  EXPECT_EQ(cache->getSpriteFrameByName("btnOk.png"), nullptr);
}

TEST_F(SpriteCacheTest, MissingFrameIsNullStrictAndPlaceholderWhenSwitchedOn) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  // Placeholders are off at this point, so a missing frame, image or sheet is reported as null or
  // false.
  EXPECT_EQ(cache->getSpriteFrameByName("imgPopupBoard.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("imgPopupBoard.png"), nullptr);
  EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("imgPopupBoard.png"), nullptr);
  EXPECT_EQ(Sprite::create("pic/none.png"), nullptr);
  EXPECT_FALSE(cache->addSpriteFramesWithFile("Images/missing.plist"));

  cache->setPlaceholderFramesEnabled(true);
  cache->setPlaceholderFrameSize(Size(40, 20));
  SpriteFrame* frame = cache->getSpriteFrameByName("imgPopupBoard.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isPlaceholder());
  EXPECT_EQ(frame->getOriginalSize(), Size(40, 20));
  // A second lookup must return the same object, so the placeholder is kept under its name and not
  // built anew per call.
  EXPECT_EQ(cache->getSpriteFrameByName("imgPopupBoard.png"), frame);
  Sprite* sprite = Sprite::createWithSpriteFrameName("imgPopupBoard.png");
  ASSERT_NE(sprite, nullptr);
  const std::string line = testing_support::dumpTree(sprite);
  EXPECT_NE(line.find("frame=\"imgPopupBoard.png\" placeholder=\"1\""), std::string::npos) << line;
  Sprite* file = Sprite::create("pic/none.png");
  ASSERT_NE(file, nullptr);
  // A missing image file gets the same placeholder size as a missing frame.
  EXPECT_EQ(file->getContentSize(), Size(40, 20));
}

TEST_F(SpriteCacheTest, SpriteFromFileTakesTheImageSize) {
  Sprite* sprite = Sprite::create("pic/bg.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(720, 1280));
  EXPECT_EQ(sprite->getFrameName(), "pic/bg.png");
  // The cache key is the relative path that was asked for, not the resolved path in the temporary
  // directory.
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("pic/bg.png"), sprite->getTexture());
  TextureCache::getInstance()->removeTextureForKey("pic/bg.png");
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("pic/bg.png"), nullptr);
  EXPECT_NE(sprite->getTexture(), nullptr);  // the sprite still holds it
}

TEST_F(SpriteCacheTest, AsyncLoadCallsBackOnTheMainThread) {
  TextureCache* cache = TextureCache::getInstance();
  const std::thread::id mainThread = std::this_thread::get_id();
  int calls = 0;
  std::thread::id calledOn;
  Texture2D* loaded = nullptr;
  cache->addImageAsync("pic/bg.png", [&](Texture2D* texture) {
    ++calls;
    calledOn = std::this_thread::get_id();
    loaded = texture;
  });
  // A non-null marker that is only compared, never dereferenced. It separates "callback not run
  // yet" from "callback ran with null", which is the expected result for a missing file.
  Texture2D* missing = reinterpret_cast<Texture2D*>(1);
  cache->addImageAsync("pic/none.png", [&](Texture2D* texture) { missing = texture; });
  // The worker reads the file and queues the result; frames drain the queue.
  // Bounded: the worker needs a moment of real time, then one frame hands each result over.
  for (int i = 0; i < 2000 && (calls == 0 || missing != nullptr); ++i) {
    // The loop stops once both callbacks have run. At 2000 passes of at least 1 ms each, a lost
    // result ends in a failed check after a few seconds and not in a hang.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.frame();
  }
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(calledOn, mainThread);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getContentSize(), Size(720, 1280));
  EXPECT_EQ(cache->getTextureForKey("pic/bg.png"), loaded);
  EXPECT_EQ(missing, nullptr);

  // Already cached: the callback still waits for a frame.
  bool again = false;
  cache->addImageAsync("pic/bg.png", [&](Texture2D*) { again = true; });
  // Even on a cache hit the callback must not run inside addImageAsync, so callers can rely on one
  // order of events.
  EXPECT_FALSE(again);
  engine.frame();
  EXPECT_TRUE(again);
}

TEST_F(SpriteCacheTest, CacheGoneBeforeTheCallbackRunsIsSafe) {
  bool called = false;
  TextureCache::getInstance()->addImageAsync("pic/bg.png", [&](Texture2D*) { called = true; });
  TextureCache::destroyInstance();  // joins the worker; its queued result must not reach the old cache
  // Runs frames after the cache is gone, giving a leftover queued result its chance to be
  // delivered; called must still be false.
  engine.advance(0.1);
  EXPECT_FALSE(called);
}

TEST_F(SpriteCacheTest, SheetKeyAndPremultipliedFlagAreRecorded) {
  TextureCache* cache = TextureCache::getInstance();
  EXPECT_FALSE(cache->hasTextureSheetKey());
  cache->setTextureSheetKey(0x1111, 0x2222, 0x3333, 0x4444);
  cache->setPVRImagesHavePremultipliedAlpha(true);
  EXPECT_TRUE(cache->hasTextureSheetKey());
  EXPECT_EQ(cache->getTextureSheetKey()[2], 0x3333u);
  // Four bytes are enough here: the test expects a texture back from this file, so its contents
  // are not decoded.
  writeFixtureFile(dir.file("Images/Images1.pvr.ccz"), "CCZ!");
  Texture2D* sheet = cache->addImage("Images/Images1.pvr.ccz");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->hasPremultipliedAlpha());
  // The flag applies to the pvr.ccz texture only; a PNG loaded while it is on stays unmarked.
  EXPECT_FALSE(cache->addImage("pic/bg.png")->hasPremultipliedAlpha());
}

TEST_F(SpriteCacheTest, Scale9KeepsInsetsPreferredSizeAndGreyState) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/ui.plist");
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("btnOk.png", Rect(22, 8, 3, 3));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getContentSize(), Size(104, 56));
  // The preferred size drives the content size, while the original size keeps reporting the
  // frame's 104x56.
  board->setPreferredSize(Size(610, 440));
  EXPECT_EQ(board->getContentSize(), Size(610, 440));
  EXPECT_EQ(board->getOriginalSize(), Size(104, 56));
  board->setState(Scale9Sprite::State::GRAY);
  const std::string line = testing_support::dumpTree(board);
  EXPECT_NE(line.find("frame=\"btnOk.png\" insets=\"22,8,3,3\" state=\"gray\""), std::string::npos) << line;
  // A new frame keeps a chosen preferred size.
  board->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("icon.png"));
  // The new frame is 30x30, so a board that fell back to its frame's size would fail here.
  EXPECT_EQ(board->getContentSize(), Size(610, 440));
}

TEST_F(SpriteCacheTest, ShaderProgramIsBuiltOnASpriteAndRebuiltOnRendererRecreated) {
  GLProgram* program =
      GLProgram::createWithByteArrays(SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, "void main() {}");
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(program->link());
  EXPECT_EQ(GLProgram::createWithByteArrays(SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, ""), nullptr);
  // The listener captures a copy of this pointer, so the program stays alive for as long as the
  // listener may run.
  RefPtr<GLProgram> held(program);
  auto* listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      EVENT_RENDERER_RECREATED, [held](EventCustom*) {
        // The order matters: drop the old program, compile from source, link, then update
        // uniforms, which need a linked program. The fragment source is read back after reset, so
        // reset must keep it.
        held->reset();
        held->initWithByteArrays(SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT,
                                 held->getFragmentSource().c_str());
        held->link();
        held->updateUniforms();
      });
  // No sheet is loaded in this test, so skill.png resolves only through a placeholder.
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  Sprite* sprite = Sprite::createWithSpriteFrameName("skill.png");
  sprite->setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
  EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), program);

  engine.dispatchCustomEvent(EVENT_RENDERER_RECREATED);
  EXPECT_TRUE(program->isLinked());
  // One link was made directly above and one by the listener, so the count must survive reset.
  // Uniforms are updated only in the listener, hence 1 below.
  EXPECT_EQ(program->getLinkCount(), 2u);
  EXPECT_EQ(program->getUniformUpdateCount(), 1u);
  EXPECT_EQ(program->getFragmentSource(), "void main() {}");
  Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace
