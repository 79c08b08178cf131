// The GL renderer's GL header in the web build: OpenGL ES 3.0, as WebGL2 offers it.
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
