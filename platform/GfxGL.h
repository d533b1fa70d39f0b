// The OpenGL 3.3 core declarations used by the graphics device stand-in.
// Only the Gfx*.cpp files of platform/ include this; nothing else sees GL.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
