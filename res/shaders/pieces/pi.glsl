// The circle's constant, for the few helpers that turn angles and periods.
const float PI = 3.14159265;
