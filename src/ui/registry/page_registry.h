// The one place that knows every page of this build: the frame and the pages
// only know the page descriptors' shape (ui/frame/page.h).
#pragma once

// Fills the page registry with every page that exists in this build.
void page_registry_init_built();
