/*
 * Finds recipes in an HTML page by parsing it with libxml2 and walking the tree once, collecting
 * JSON-LD script texts and the elements that open a Recipe microdata scope. The scripts are parsed
 * first and searched with collectRecipes. Only if they give no recipe are the scopes rebuilt as
 * JSON objects of the same shape and passed to recipeOf, so both forms share one reader. The
 * collected nodes belong to the document, which is therefore freed last.
 */
#include "import/WebPage.h"

#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "import/FieldText.h"
#include "import/NearestForm.h"
#include "import/SchemaJson.h"

namespace snedar::import {
namespace {

using nlohmann::json;

// Counts levels of nesting, not elements: siblings are handled in loops, so a long flat page does
// not come near it.
constexpr int kMaxDepth = 256;

std::string attr(const xmlNode* n, const char* name) {
    // xmlGetProp returns an allocated copy that has to be released with xmlFree. An absent
    // attribute and an empty one both end as an empty string; hasAttr tells them apart.
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v)
        return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

bool hasAttr(const xmlNode* n, const char* name) {
    return xmlHasProp(n, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

bool named(const xmlNode* n, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

std::string lowerAscii(std::string s) {
    for (auto& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// One itemprop may list several names, and each gets the value. A repeated name grows into a list:
// "a", then ["a", "b"], then ["a", "b", "c"].
void addProperty(json& item, const std::string& names, json value) {
    std::istringstream words(names);
    std::string name;
    while (words >> name) {
        // "http://schema.org/name" as well as "name"
        if (auto slash = name.find_last_of('/'); slash != std::string::npos)
            name = name.substr(slash + 1);
        auto it = item.find(name);
        if (it == item.end())
            item[name] = value;
        else if (it->is_array())
            it->push_back(value);
        else
            *it = json::array({*it, value});
    }
}

json microdataItem(const xmlNode* scope, int depth);

// A value as the schema.org reader wants it: text whose markup is escaped, as
// the reader takes fields for HTML and these are plain text already.
json propertyValue(const xmlNode* n, int depth) {
    // Tested before the element's kind, since an element that opens a scope stands for a whole
    // item whatever its tag.
    if (hasAttr(n, "itemscope"))
        return microdataItem(n, depth + 1);
    auto text = [](const std::string& t) { return json(escapeMarkup(t)); };
    if (named(n, "meta"))
        return text(attr(n, "content"));
    if (named(n, "a") || named(n, "link") || named(n, "area"))
        return text(attr(n, "href"));
    if (named(n, "img") || named(n, "audio") || named(n, "video") || named(n, "source") ||
        named(n, "iframe") || named(n, "embed"))
        return text(attr(n, "src"));
    // The machine form is preferred to the visible words: "PT30M" is taken rather than "half an
    // hour".
    if (named(n, "time") && hasAttr(n, "datetime"))
        return text(attr(n, "datetime"));
    if ((named(n, "data") || named(n, "meter")) && hasAttr(n, "value"))
        return text(attr(n, "value"));
    if (hasAttr(n, "content"))
        return text(attr(n, "content"));
    return text(nodeText(n));
}

void collectProperties(const xmlNode* n, json& item, int depth) {
    if (depth > kMaxDepth)
        return;
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const bool scope = hasAttr(n, "itemscope");
        if (hasAttr(n, "itemprop"))
            addProperty(item, attr(n, "itemprop"), propertyValue(n, depth));
        // What lies inside a nested scope belongs to that item. Descending here as well would, for
        // instance, add an author's name to the name of the recipe.
        if (!scope)
            collectProperties(n->children, item, depth + 1);
    }
}

json microdataItem(const xmlNode* scope, int depth) {
    json item = json::object();
    const std::string type = attr(scope, "itemtype");
    if (!type.empty()) {
        std::istringstream words(type);
        // With several types only the first is kept; recipesInPage has already matched Recipe
        // against all of them.
        std::string first;
        words >> first;
        item["@type"] = first;
    }
    if (depth <= kMaxDepth)
        collectProperties(scope->children, item, depth);
    return item;
}

bool isRecipeScope(const xmlNode* n) {
    if (!hasAttr(n, "itemscope"))
        return false;
    std::istringstream words(attr(n, "itemtype"));
    std::string t;
    while (words >> t) {
        if (auto slash = t.find_last_of('/'); slash != std::string::npos)
            t = t.substr(slash + 1);
        if (t == "Recipe")
            return true;
    }
    return false;
}

// The scopes are pointers into the parsed document and are valid only until xmlFreeDoc.
struct PageParts {
    std::vector<std::string> jsonLd;
    std::vector<const xmlNode*> recipeScopes;
};

void walk(const xmlNode* n, PageParts& parts, int depth) {
    if (depth > kMaxDepth)
        return;
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (named(n, "script")) {
            if (lowerAscii(normaliseSpaces(attr(n, "type"))) == "application/ld+json") {
                std::string text;
                // The script's text is joined from all its child nodes, as it need not be held in
                // one.
                for (const xmlNode* c = n->children; c; c = c->next) {
                    if (c->content)
                        text += reinterpret_cast<const char*>(c->content);
                }
                parts.jsonLd.push_back(std::move(text));
            }
            continue;
        }
        if (isRecipeScope(n)) {
            parts.recipeScopes.push_back(n);
            continue; // a recipe inside a recipe is a part of it
        }
        walk(n->children, parts, depth + 1);
    }
}

} // namespace

SchemaFound recipesInPage(std::string_view html) {
    SchemaFound f;
    // htmlReadMemory takes the length as an int, so a larger page would not fit the cast below.
    if (html.empty() || html.size() > static_cast<std::size_t>(INT32_MAX))
        return f;
    prepareXml();
    // A page that is valid UTF-8 is read as such; another one by the charset it declares.
    const char* encoding = isUtf8(html) ? "UTF-8" : nullptr;
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, encoding,
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc)
        return f;
    f.parsed = true;
    PageParts parts;
    // A document without a root gives a null node, for which walk does nothing.
    walk(xmlDocGetRootElement(doc), parts, 0);
    for (const auto& text : parts.jsonLd) {
        // A script that does not parse is skipped by itself and the others still count.
        json j = json::parse(text, nullptr, false);
        if (!j.is_discarded())
            collectRecipes(j, f.recipes);
    }
    // Pages often describe the same recipe both ways; reading microdata only as a fallback avoids
    // listing it twice.
    if (f.recipes.empty()) {
        for (const xmlNode* scope : parts.recipeScopes)
            f.recipes.push_back(recipeOf(microdataItem(scope, 0)));
    }
    xmlFreeDoc(doc);
    return f;
}

} // namespace snedar::import
