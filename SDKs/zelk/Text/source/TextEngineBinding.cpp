// Installs the text engine as the UI kit's text rasterizer when the program starts, before any
// text is measured. Nothing names this file, so the package's library has the linker keep its
// binding (Text/CMakeLists.txt).
#include "VyIO/Allocator.h"
#include "uik/TextRasterizer.h"
#include "VyTextRasterizer.h"

// The engine's allocator is made first, so that it outlives the faces the UI kit keeps at exit.
extern "C" const bool ZelkTextEngineBound =
    (Vy::IO::GetAllocator(), uik::TextRasterizer::install(std::make_shared<zelk::VyTextRasterizer>()), true);
