// The still water's height, where the programs split the world into above and below.
const float waterHeight = 0.0;
