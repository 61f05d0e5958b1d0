/*
 * Reads recipes from a file or an address and hands each to the sink in stored form or with the
 * reason it was skipped. readSource sends addresses through readAddress and files by their kind:
 * MealMaster is streamed by readMealMaster, the rest is loaded by readSmallFile. Loaded files and
 * fetched bodies meet in readBytes, which picks the reader by kindOf. Whatever the reader, a
 * recipe passes through deliver and readyRecipe, so the conversion to Windows-1251 and the checks
 * on stored text are in one place.
 */
#include "import/ImportSource.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

#include "common/LineReader.h"
#include "import/FieldText.h"
#include "import/MealMaster.h"
#include "import/NearestForm.h"
#include "import/SchemaRecipe.h"
#include "import/WebPage.h"

namespace snedar::import {
namespace {

// Changes only A to Z, so the bytes of UTF-8 letters and the length stay as they are.
std::string lowerAscii(std::string_view s) {
    std::string t(s);
    for (auto& c : t) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return t;
}

// Only s is lowered; tail must be given in lower case.
bool endsWith(const std::string& s, std::string_view tail) {
    return lowerAscii(s).ends_with(tail);
}

// Rounds down to whole units of 1048576 bytes: 20971520 gives "20 МБ".
std::string megabytes(std::uint64_t bytes) {
    return std::to_string(bytes >> 20) + " МБ";
}

enum class Kind { Page, Json, MealMaster, Text };

// The order of the tests decides mixed cases. JSON is told by the first character after a byte
// order mark and blanks, then a page by its tags or name, and only then is a MealMaster start line
// looked for, so a page that quotes such a record is still a page. Text is what remains.
Kind kindOf(const std::string& name, std::string_view head) {
    std::size_t i = 0;
    if (head.starts_with("\xEF\xBB\xBF"))
        i = 3;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    if (i < head.size() && (head[i] == '{' || head[i] == '['))
        return Kind::Json;
    const std::string lower = lowerAscii(head.substr(0, 4096));
    if (lower.find("<html") != std::string::npos || lower.find("<!doctype html") != std::string::npos ||
        lower.find("<head") != std::string::npos || lower.find("<script") != std::string::npos ||
        endsWith(name, ".html") || endsWith(name, ".htm"))
        return Kind::Page;
    // Breaking at either CR or LF gives an extra empty line for CR LF, which does not matter to
    // this search.
    std::size_t pos = 0;
    while (pos < head.size()) {
        std::size_t end = head.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = head.size();
        if (MealMasterReader::isStartLine(head.substr(pos, end - pos)))
            return Kind::MealMaster;
        pos = end + 1;
    }
    return Kind::Text;
}

std::string utf8Line(std::string_view line) {
    return isUtf8(line) ? std::string(line) : utf8OfCp1251(line);
}

void deliver(const ImportedRecipe& r, const std::string& subject, const std::string& origin,
             ImportSink& sink) {
    ReadyRecipe ready;
    std::string why;
    if (readyRecipe(r, origin, ready, why))
        sink.recipe(std::move(ready));
    else
        sink.skipped(subject, why, false);
}

// address is empty for a file, and then a recipe without a source of its own keeps none. With
// several recipes the subject carries a number counted from 1, as in "origin, рецепт 2 «Борщ»"; a
// single one goes by the origin alone.
void deliverFound(const SchemaFound& found, const std::string& origin, const std::string& address,
                  const char* noInput, ImportSink& sink) {
    if (!found.parsed) {
        sink.skipped(origin, noInput, true);
        return;
    }
    if (found.recipes.empty()) {
        sink.skipped(origin, "рецепта не найдено", true);
        return;
    }
    int n = 0;
    // A copy, because found is const and the source may be filled in.
    for (ImportedRecipe r : found.recipes) {
        ++n;
        if (r.source.empty())
            r.source = address;
        const std::string subject =
            found.recipes.size() == 1 ? origin : origin + ", рецепт " + std::to_string(n);
        deliver(r, r.title.empty() ? subject : subject + " «" + r.title + "»", origin, sink);
    }
}

// The first line that is not empty is the title, the rest is the text. "Борщ", "", "Свёкла", "",
// "", "Вода" gives the title "Борщ" and the text "Свёкла", "", "Вода".
void readText(const std::string& origin, std::string_view bytes, ImportSink& sink) {
    ImportedRecipe r;
    r.verbatim = true;
    std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    bool first = true;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string line = normaliseSpaces(utf8Line(bytes.substr(pos, end - pos)));
        // CR LF counts as one break. Taken as two it would put an empty line after every line, and
        // these would be kept as paragraph breaks.
        pos = end + ((end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        if (first) {
            if (line.empty())
                continue;
            r.title = std::move(line);
            first = false;
            continue;
        }
        // One empty line between paragraphs, none at either end.
        if (line.empty() && (r.text.empty() || r.text.back().empty()))
            continue;
        r.text.push_back(std::move(line));
    }
    while (!r.text.empty() && r.text.back().empty())
        r.text.pop_back();
    if (r.title.empty()) {
        sink.skipped(origin, "файл пуст", true);
        return;
    }
    deliver(r, origin, origin, sink);
}

// One blank for each run of blanks from from on, none at either end of that part.
void collapseBlanks(std::string& s, std::size_t from) {
    // Works in place: w never passes r, because a blank is written only after at least one was
    // read. What lies before from is not touched, so a caller can tidy just the line it has
    // appended.
    std::size_t w = from;
    bool pending = false;
    for (std::size_t r = from; r < s.size(); ++r) {
        if (s[r] == ' ') {
            pending = w > from;
            continue;
        }
        if (pending)
            s[w++] = ' ';
        pending = false;
        s[w++] = s[r];
    }
    s.resize(w);
}

std::string recordSubject(const std::string& origin, const MealMasterRecord& rec) {
    return origin + ", строка " + std::to_string(rec.line) +
           (rec.recipe.title.empty() ? std::string() : " «" + rec.recipe.title + "»");
}

void readMealMaster(const std::string& path, ImportSink& sink) {
    LineReader in(path);
    if (!in.isOpen()) {
        sink.skipped(path, "файл не открывается", true);
        return;
    }
    struct stat st {};
    // When the size cannot be had the total is 0, which the sink takes as unknown.
    const std::uint64_t total = ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    int complete = 0;
    MealMasterReader reader([&](MealMasterRecord&& rec) {
        const std::string subject = recordSubject(path, rec);
        if (!rec.why.empty()) {
            sink.skipped(subject, rec.why, false);
            return;
        }
        ++complete;
        deliver(rec.recipe, subject, path, sink);
    });
    std::string_view line;
    std::uint64_t done = 0, lines = 0;
    // Kept outside the loop so that its buffer is reused from line to line.
    std::string converted;
    while (in.next(line)) {
        // Each line is counted as if it ended in CR LF, so the figure is an estimate; the last
        // call to progress reports the exact total.
        done += line.size() + 2;
        // The encoding is decided line by line, so one file may mix UTF-8 and Windows-1251.
        if (isUtf8(line)) {
            reader.line(line);
        } else {
            converted = utf8OfCp1251(line);
            reader.line(converted);
        }
        // Reports once in 4096 lines, while cancellation is looked at after each one.
        if ((++lines & 4095) == 0)
            sink.progress(done, total);
        // Leaves without finish and without a note to the sink. Recipes delivered before this
        // point stay delivered, and the same holds for a read error below.
        if (sink.cancelled())
            return;
    }
    if (in.failed()) {
        sink.skipped(path, "ошибка чтения файла", true);
        return;
    }
    reader.finish();
    sink.progress(total, total);
    if (reader.records() == 0)
        sink.skipped(path, "рецепта не найдено", true);
}

// Reads a whole file of at most kMaxSourceBytes.
bool readSmallFile(const std::string& path, std::string& bytes, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = "файл не открывается";
        return false;
    }
    char buf[1 << 16];
    std::size_t n;
    bytes.clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.append(buf, n);
        // Checked while reading, so a huge file is given up after at most one buffer over the
        // limit. A file of exactly kMaxSourceBytes is accepted.
        if (bytes.size() > kMaxSourceBytes) {
            std::fclose(f);
            why = "файл больше " + megabytes(kMaxSourceBytes);
            return false;
        }
    }
    // Has to be asked before fclose, after which f may not be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        why = "ошибка чтения файла";
    return !failed;
}

// Percent-encodes what an address may not hold as it stands.
std::string encodedAddress(const std::string& address) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : address) {
        // Unsigned, so that bytes of UTF-8 letters fall in the range from 0x7F up and the shift
        // gives a valid index. "é" becomes "%C3%A9". A "%" passes unchanged, so an address that is
        // already encoded is not encoded twice.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Refuses a body that grows over the limit while it arrives.
class BoundedFetch : public update::HttpEvents {
public:
    BoundedFetch(update::HttpClient& http, const ImportSink& sink) : m_http(http), m_sink(sink) {}
    // Looks at the announced total as well as the bytes received, so an oversized body can be
    // refused before it has arrived. Also the place where a cancelled import stops a running
    // download.
    void onPacketRecvd(std::int64_t received, std::int64_t total) override {
        if (received > static_cast<std::int64_t>(kMaxSourceBytes) ||
            total > static_cast<std::int64_t>(kMaxSourceBytes)) {
            tooLarge = true;
            m_http.abort();
        } else if (m_sink.cancelled()) {
            m_http.abort();
        }
    }
    // Tells readAddress that the abort was over size; the reply alone would not separate it from a
    // cancelled import.
    bool tooLarge = false;

private:
    update::HttpClient& m_http;
    const ImportSink& m_sink;
};

void readAddress(const std::string& address, ImportSink& sink, const FetchOptions& fetch) {
    if (!fetch.http) {
        sink.skipped(address, "адреса здесь не загружаются", true);
        return;
    }
    update::HttpRequest req;
    req.url = encodedAddress(address);
    req.proxy = fetch.proxy;
    BoundedFetch events(*fetch.http, sink);
    update::HttpReply reply = fetch.http->get(req, &events);
    // Tested before the outcome, because a download stopped for its size would otherwise be
    // reported as an interrupted one. The body is measured too, whatever the events said.
    if (events.tooLarge || reply.error == update::HttpError::TooLarge ||
        reply.body.size() > kMaxSourceBytes) {
        sink.skipped(address, "ответ больше " + megabytes(kMaxSourceBytes), true);
        return;
    }
    if (reply.outcome == update::HttpOutcome::Failed) {
        sink.skipped(address, "сервер ответил ошибкой " + std::to_string(reply.status), true);
        return;
    }
    if (reply.outcome != update::HttpOutcome::Ok) {
        using update::HttpError;
        std::string why;
        switch (reply.error) {
        case HttpError::InvalidHost:
            why = "сервер не найден";
            break;
        case HttpError::ConnectionFailed:
            why = "нет соединения с сервером";
            break;
        case HttpError::Stalled:
            why = "сервер перестал отвечать";
            break;
        case HttpError::Aborted:
            // An abort can come from the user's cancellation or from elsewhere, and the sink tells
            // which.
            why = sink.cancelled() ? "импорт прерван" : "загрузка прервана";
            break;
        default:
            why = reply.errorText.empty() ? "загрузка не удалась" : "загрузка не удалась: " + reply.errorText;
        }
        sink.skipped(address, why, true);
        return;
    }
    // The address is both the origin for messages and the source given to recipes that name none.
    readBytes(address, reply.body, address, sink);
}

} // namespace

// Relies on text ending in CR LF, as readyRecipe leaves it, so find succeeds on each round.
// "a\r\n\r\nb\r\n" gives "a", "" and "b"; an empty text gives no lines.
std::vector<std::string> ReadyRecipe::lines() const {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

bool isAddress(const std::string& source) {
    const std::string lower = lowerAscii(source.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// On false, why is set and out may be partly filled, so it must not be used.
bool readyRecipe(const ImportedRecipe& recipe, const std::string& origin, ReadyRecipe& out,
                 std::string& why) {
    const std::string title = normaliseSpaces(recipe.title);
    if (title.empty()) {
        why = "у рецепта нет названия";
        return false;
    }
    if (recipe.empty()) {
        why = "в рецепте нет ни ингредиентов, ни приготовления";
        return false;
    }
    // One carrier serves the title and the lines, so its replacements cover the whole recipe.
    Cp1251Carrier carrier;
    out.title = carrier.carry(title);
    collapseBlanks(out.title, 0);
    // Checked again because the conversion may drop every character of a title that was not empty
    // before.
    if (out.title.empty()) {
        why = "у рецепта нет названия";
        return false;
    }
    out.text.clear();
    // "####" alone on a line begins a record in the personal recipes, so neither the title nor a
    // line may equal it. The test is made on converted text, since dropped characters and
    // collapsed blanks can produce such a line.
    bool marker = out.title == "####";
    for (const auto& l : renderLines(recipe)) {
        // Where this line begins in the text; the tidying and the marker test below apply from
        // here only.
        const std::size_t at = out.text.size();
        carrier.carryInto(out.text, l);
        // A character dropped between blanks leaves two of them.
        if (carrier.dropped())
            collapseBlanks(out.text, at);
        marker = marker || std::string_view(out.text).substr(at) == "####";
        out.text += "\r\n";
    }
    if (marker) {
        why = "строка «####» начала бы новую запись";
        return false;
    }
    // Lines that only dropped letters held leave no empty lines at the end.
    while (out.text == "\r\n" || out.text.ends_with("\r\n\r\n"))
        out.text.resize(out.text.size() - 2);
    // Repeats the earlier check after conversion, as the lines may have held nothing that could be
    // carried over.
    if (out.text.empty()) {
        why = "в рецепте нет ни ингредиентов, ни приготовления";
        return false;
    }
    out.replaced = carrier.replacements();
    out.origin = origin;
    return true;
}

// An empty address means a file. The kind is judged from the first 65536 bytes at most, by the
// name of the address if there is one, else by the origin.
void readBytes(const std::string& origin, std::string_view bytes, const std::string& address,
               ImportSink& sink) {
    switch (kindOf(address.empty() ? origin : address, bytes.substr(0, 65536))) {
    case Kind::Json: {
        std::string_view text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
        // JSON is UTF-8; a file written in Windows-1251 is read as what it is.
        const std::string converted = isUtf8(text) ? std::string() : utf8OfCp1251(text);
        // converted is empty when the text was UTF-8 already, and then the original bytes are used
        // without a copy.
        deliverFound(recipesInJson(converted.empty() ? text : converted), origin, address, "JSON не читается",
                     sink);
        break;
    }
    case Kind::Page:
        deliverFound(recipesInPage(bytes), origin, address, "страница не читается", sink);
        break;
    case Kind::MealMaster: {
        int n = 0;
        MealMasterReader reader([&](MealMasterRecord&& rec) {
            ++n;
            const std::string subject = recordSubject(origin, rec);
            if (rec.why.empty())
                deliver(rec.recipe, subject, origin, sink);
            else
                sink.skipped(subject, rec.why, false);
        });
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", pos);
            if (end == std::string_view::npos)
                end = bytes.size();
            reader.line(utf8Line(bytes.substr(pos, end - pos)));
            pos = end + ((end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        }
        reader.finish();
        break;
    }
    case Kind::Text:
        // Plain text from an address is not taken for a recipe, because any server message would
        // become one; a text file chosen by its path is.
        if (!address.empty())
            sink.skipped(origin, "рецепта не найдено", true);
        else
            readText(origin, bytes, sink);
        break;
    }
}

void readSource(const std::string& source, ImportSink& sink, const FetchOptions& fetch) {
    if (isAddress(source)) {
        readAddress(source, sink, fetch);
        return;
    }
    // A MealMaster file streams; everything else is read whole.
    std::string head(65536, '\0');
    std::FILE* f = std::fopen(source.c_str(), "rb");
    if (!f) {
        sink.skipped(source, "файл не открывается", true);
        return;
    }
    // Cut to what was read, so a short file leaves no zero bytes for kindOf to search.
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    // A MealMaster file is opened anew and read line by line, so kMaxSourceBytes does not apply to
    // it.
    if (kindOf(source, head) == Kind::MealMaster) {
        readMealMaster(source, sink);
        return;
    }
    std::string bytes, why;
    if (!readSmallFile(source, bytes, why)) {
        sink.skipped(source, why, true);
        return;
    }
    readBytes(source, bytes, {}, sink);
}

} // namespace snedar::import
