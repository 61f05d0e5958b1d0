#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "import/ImportedRecipe.h"
#include "update/HttpClient.h"

namespace snedar::import {

// A recipe ready for the personal recipes: title and lines in Windows-1251.
struct ReadyRecipe {
    std::string title;
    std::string text; // the lines of the record, each ended by CR LF, as stored
    std::vector<std::string> lines() const;
    std::vector<std::string> replaced; // UTF-8 "é → e", what the code page could not hold
    std::string origin;                // UTF-8: the source it came from
};

// Where the readers deliver. Texts are UTF-8.
class ImportSink {
public:
    virtual ~ImportSink() = default;
    virtual void recipe(ReadyRecipe&& recipe) = 0;
    // A record that is skipped (subject names it), or a whole source (wholeSource).
    virtual void skipped(const std::string& subject, const std::string& why, bool wholeSource) = 0;
    // Bytes of the current source read so far, of total (0 when unknown).
    virtual void progress(std::uint64_t done, std::uint64_t total) { (void)done, (void)total; }
    virtual bool cancelled() const { return false; }
};

// How an address is fetched.
struct FetchOptions {
    update::HttpClient* http = nullptr;
    update::HttpProxy proxy;
};

// A body over this many bytes is refused, and so is a page or JSON file of that size.
inline constexpr std::uint64_t kMaxSourceBytes = 20u << 20;

bool isAddress(const std::string& source);

// Reads one source (a file path or an http/https address, UTF-8): a web page,
// a schema.org JSON file, a MealMaster file or a plain text file. Every
// recipe goes to the sink; every bad record or source is named there.
void readSource(const std::string& source, ImportSink& sink, const FetchOptions& fetch);

// The same over bytes already read (a page body, a file); origin names them.
void readBytes(const std::string& origin, std::string_view bytes, const std::string& address,
               ImportSink& sink);

// Turns a recipe read from outside into the stored form, or says why it cannot be stored.
bool readyRecipe(const ImportedRecipe& recipe, const std::string& origin, ReadyRecipe& out, std::string& why);

} // namespace snedar::import
