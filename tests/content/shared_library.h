#pragma once
// One library for all content tests: making it is the slow part.
#include "content/library.h"

inline const content::Library& sharedLibrary() {
    static const content::Library library = content::makeLibrary();
    return library;
}
