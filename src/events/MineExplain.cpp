/*
 * Feeds the base popup its sizes, the four rule texts and their heights, which fall by 70 per
 * rule; MineHelpUI does all the drawing.
 */
#include "events/MineExplain.h"

MineExplain* MineExplain::create() { return platform::createWithInit<MineExplain>(); }

MineExplain::MineExplain()
    : MineHelpUI({platform::Size(668, 740),
                  platform::Size(600, 570),
                  platform::Size(580, 550),
                  {510, 440, 370, 300},
                  {"挖出矿石可以用于打造属性强大的暗金装备，暗金装备可以通过熔炼提升品质。", "挖矿过程中有可能挖到金矿和银矿，产出元宝和银两。",
                   "每天挖矿时间和次数没有限制，但每次挖矿最多4小时。",
                   "每一个矿洞有50个矿点，品质越高，产量越高，所有矿点都可能挖出顶级矿石，不要放过哦！"}}) {}
