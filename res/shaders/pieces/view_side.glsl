// The side of the surface a program is built for, when the loader's defines name none: 1 above the
// water, -1 below it, 0 where either side may show. Built for one side, a shader leaves out the other
// side's shading, which a software rasteriser would pay for at every pixel.
#ifndef VIEW_SIDE
#define VIEW_SIDE 0
#endif
