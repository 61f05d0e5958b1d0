#pragma once

#include <string_view>

#include "import/SchemaRecipe.h"

namespace snedar::import {

// The schema.org recipes of an HTML page: its JSON-LD scripts, or, when they
// hold none, its microdata. parsed is false when the bytes are no page at all.
SchemaFound recipesInPage(std::string_view html);

} // namespace snedar::import
