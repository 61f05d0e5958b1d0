// libxml2's functions as the import calls them, loaded with the first page or
// field that holds markup: the program does not load libxml2 at start.
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "lazy/LazyLibrary.h"

namespace {
snedar::lazy::LazyLibrary xml("libxml2.so.2");

// xmlFree is a variable holding libxml2's deallocator, so it is stood in for
// by one that forwards to the library's own.
void forwardFree(void* p) {
    static const auto real = reinterpret_cast<xmlFreeFunc*>(xml.required("xmlFree"));
    (*real)(p);
}
} // namespace

extern "C" {

xmlFreeFunc xmlFree = forwardFree;

// Nothing was read yet: a missing library leaves the page unread.
void xmlInitParser(void) {
    SNEDAR_LAZY_CALL(xml, xmlInitParser, , );
}
htmlDocPtr htmlReadMemory(const char* buffer, int size, const char* URL, const char* encoding, int options) {
    SNEDAR_LAZY_CALL(xml, htmlReadMemory, nullptr, buffer, size, URL, encoding, options);
}

// Called only on a document the library made.
void xmlFreeDoc(xmlDocPtr cur) {
    SNEDAR_LAZY_CALL_REQUIRED(xml, xmlFreeDoc, cur);
}
xmlNodePtr xmlDocGetRootElement(const xmlDoc* doc) {
    SNEDAR_LAZY_CALL_REQUIRED(xml, xmlDocGetRootElement, doc);
}
xmlChar* xmlGetProp(const xmlNode* node, const xmlChar* name) {
    SNEDAR_LAZY_CALL_REQUIRED(xml, xmlGetProp, node, name);
}
xmlAttrPtr xmlHasProp(const xmlNode* node, const xmlChar* name) {
    SNEDAR_LAZY_CALL_REQUIRED(xml, xmlHasProp, node, name);
}

} // extern "C"
