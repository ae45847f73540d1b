#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TextTable.h"

// The one reading rule of the two map templates, "Text/Velmora - Areas" and "Text/Velmora - Cooks":
// area k is owned by cook k, so both files must count their lines alike. Two heading lines, then one
// row per line that is not blank; every blank line (a stray one in the middle, the line feed at the end)
// is skipped with a log line instead of shifting every later area onto the wrong owner.
namespace MapTemplate {

// The rows of the template at `resourcePath`; none (and the reader's log line) when it is missing.
// Every load of a game reads both templates: the file is read on every call, but parsed again only
// when its text is none of the last few read there, so data installed by tests or edited on disk
// is always seen. The rows are shared and never changed.
std::shared_ptr<const std::vector<TextRow>> Rows(const std::string& resourcePath);

}  // namespace MapTemplate
