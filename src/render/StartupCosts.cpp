/*
 * Holds the single set of start-up sums that timers add to.
 */
#include "render/StartupCosts.h"

StartupCosts startupCosts;
