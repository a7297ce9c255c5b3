// The variant run: the current programs against another build of one group's, frame by frame.
#pragma once

#include "Options.h"

class Scene;

void runVariant(Scene& scene, const Options& options);
