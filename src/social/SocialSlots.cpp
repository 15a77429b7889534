#include "social/SocialSlots.h"

void fillSocialSlots(Switchboard::Social& slots) { (void)slots; }
