/*
 * Turns the source path compiled in through a macro into a filesystem path.
 */
#include "tests/support/SourceTree.h"

namespace Support {

std::filesystem::path SourceTree() {
    return PELLUCORVA_SOURCE_DIR;
}

}  // namespace Support
