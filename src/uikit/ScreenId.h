#pragma once

// What a full-screen scene is, for the UI kit and for widgets that live in more than one scene (the
// bottom bar, the lower battle panel): a scene says it through SceneBase::screenId(), so nothing
// below the features needs the feature's scene type. The scenes of the bottom bar's buttons have an
// id; every other scene is Other.
enum class ScreenId { Other, Hub, Battle, Equip, Backpack, Kongfu, Task };
