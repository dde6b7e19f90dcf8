#pragma once
// One library for all content tests: what it makes, it keeps, and making is the slow part.
#include "content/library.h"

inline content::Library& sharedLibrary() {
    static content::Library library;
    return library;
}
