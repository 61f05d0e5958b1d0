/*
 * Offers the ratings exchange on the command line: listing the servers, encoding a password field,
 * receiving or sending files, and printing the statistics. The server table read by LoadSlist is
 * shared by the listing and the exchange, so a row number means the same in both. An exchange run
 * joins a view that prints progress, an FTP client and a session, then lets StepOne or StepTwo do
 * the work. Exit codes report incomplete transfers and files left behind, so scripts need not read
 * the messages.
 */
#include <ctime>

#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "exchange/DecodeField.h"
#include "exchange/ExchangeSteps.h"
#include "exchange/FolderFiles.h"
#include "exchange/ServerList.h"
#include "exchange/Statistics.h"

namespace snedar::cli {
namespace {

// The order printed is the one that exchange --row counts in, starting from 1. A table that was
// found but has no rows prints nothing and still succeeds.
int ratingServers(Context& c) {
    if (!c.args.empty())
        return usage("servers --ratings takes no arguments");
    const ServerList list = LoadSlist(c.appFolder);
    if (!list.found)
        return kFailed;
    for (const auto& r : list.rows)
        c.out(r.name + "\t" + r.country + "\t" + r.comment);
    return kDone;
}

int encodePassword(Context& c) {
    if (c.args.size() != 1)
        return usage("encode-password TEXT");
    // Works on the Windows-1251 argument, not the raw UTF-8 one. An empty result means that some
    // character has no place in the cipher table, and then nothing is printed to standard output.
    auto encoded = EncodeField(c.args[0]);
    if (!encoded) {
        c.messages.showMessage(cp1251("В пароле есть знаки, которых нет в таблице шифра"), {});
        return kFailed;
    }
    c.out(*encoded);
    return kDone;
}

// The steps print what the window would show in its status bar.
class PrintingView : public ExchangeView {
public:
    // Keeps only a reference, so the Context must outlive the view.
    explicit PrintingView(const Context& c) : m_c(c) {}
    void status(int, const std::string& text) override {
        // An empty status text is skipped, as it would only print a blank line.
        if (!text.empty())
            m_c.out(text);
    }
    // Only loading and sending are counted aloud, as in "Загружено 2 из 5"; other steps are passed
    // over silently.
    void stepCount(ExchangeStep step, int done, int of) override {
        if (step == ExchangeStep::Load)
            m_c.out(cp1251("Загружено ") + std::to_string(done) + cp1251(" из ") + std::to_string(of));
        else if (step == ExchangeStep::Send)
            m_c.out(cp1251("Отправлено ") + std::to_string(done) + cp1251(" из ") + std::to_string(of));
    }

private:
    const Context& m_c;
};

int exchange(Context& c) {
    const std::string sub = c.args.empty() ? std::string() : c.rawArgs[0];
    int row = 1;
    // Accepts "receive" or "send" alone or followed by exactly two more arguments, so "receive
    // --row" without a number is refused here.
    bool ok = (sub == "receive" || sub == "send") && (c.args.size() == 1 || c.args.size() == 3);
    if (ok && c.args.size() == 3) {
        ok = c.rawArgs[1] == "--row";
        try {
            std::size_t used = 0;
            // stoi stops at the first character that is not a digit: "2x" gives 2 with used at 1,
            // which differs from the length 2 and is refused. Text without digits or out of range
            // throws and ends in the catch below.
            row = std::stoi(c.rawArgs[2], &used);
            ok = ok && used == c.rawArgs[2].size();
        } catch (...) {
            ok = false;
        }
    }
    if (!ok)
        return usage("exchange receive|send [--row N]");
    const ServerList list = LoadSlist(c.appFolder);
    // The test for row < 1 comes first, so a negative number is not cast to a huge unsigned one.
    // With an empty table even the default row 1 is refused.
    if (row < 1 || static_cast<std::size_t>(row) > list.rows.size())
        return usage("the server table has " + std::to_string(list.rows.size()) + " rows");
    // The view is declared before the client and the session, which both hold its address, so it
    // is destroyed after them. The session only borrows the client; the local ftp owns it.
    PrintingView view(c);
    auto ftp = makeCurlFtpClient(c.platform, &view);
    ExchangeSession s;
    s.appFolder = c.appFolder;
    // Rows are counted from 1 by the user and from 0 in the vector; the check above keeps the
    // index in range.
    s.server = list.rows[row - 1];
    s.platform = c.platform;
    s.view = &view;
    s.ftp = ftp.get();
    s.now = std::time(nullptr);
    if (sub == "receive") {
        const ReceiveResult r = StepOne(s);
        // A script must learn which totals it does not have.
        for (const auto& name : r.missing)
            c.messages.showMessage(cp1251("Не получен файл: ") + name, {});
        return r.complete() ? kDone : kFailed;
    }
    const SendResult r = StepTwo(s);
    // Having nothing to send gets its own message, but the exit code still comes from complete().
    if (r.end == SendEnd::NothingToSend)
        c.messages.showMessage(texts::nothingToSend(), {});
    return r.complete() ? kDone : kFailed;
}

int stats(Context& c) {
    StatOrder order = StatOrder::Arrival;
    static const std::pair<const char*, StatOrder> names[] = {{"arrival", StatOrder::Arrival},
                                                              {"date", StatOrder::Date},
                                                              {"score", StatOrder::Score},
                                                              {"votes", StatOrder::Votes},
                                                              {"average", StatOrder::Average}};
    // True at once only without arguments. Otherwise it takes "--order" and a known name to set
    // it, so an unknown order ends in the usage error.
    bool ok = c.args.empty();
    if (c.args.size() == 2 && c.rawArgs[0] == "--order") {
        for (const auto& [name, o] : names) {
            if (c.rawArgs[1] == name) {
                order = o;
                ok = true;
            }
        }
    }
    if (!ok)
        return usage("stats [--order arrival|date|score|votes|average]");
    // This call moves received files, so the command changes the disk as well as printing. It has
    // to come first, because the table is read for the servers it returns.
    const auto servers = StartStatObrab(c.appFolder, c.platform);
    const auto arrival = OutStatistica(c.appFolder, servers);
    // Sorting works on a copy, since applyStatOrder also takes the rows in their arrival order.
    auto shown = arrival;
    applyStatOrder(shown, arrival, order);
    for (const auto& r : shown)
        c.out(r.cells[0] + "\t" + r.cells[1] + "\t" + r.cells[2] + "\t" + r.cells[3] + "\t" + r.cells[4]);
    // A file still waiting in inbound (after the message) was not moved: a script must see that.
    for (const auto& s : servers) {
        // The table has been printed by now, so a failed code here goes together with complete
        // output.
        if (!listFolderFiles(c.appFolder + "/server/" + s + "/inbound").empty())
            return kFailed;
    }
    return kDone;
}

// Runs during static initialisation. The names with a space, such as "servers --ratings", include
// the option, so it does not appear among the handler's arguments.
const bool registered =
    registerCommand({"servers --ratings",
                     "servers --ratings       the ratings servers: NAME<TAB>COUNTRY<TAB>COMMENT",
                     ratingServers}) &&
    registerCommand({"encode-password",
                     "encode-password TEXT     the password field of a ratings server list",
                     encodePassword}) &&
    registerCommand({"exchange",
                     "exchange receive|send [--row N]\n"
                     "                          receive the server's totals or send the ratings (row from 1)",
                     exchange}) &&
    registerCommand({"stats",
                     "stats [--order arrival|date|score|votes|average]\n"
                     "                          move the received files and list the rating statistics",
                     stats});

} // namespace
} // namespace snedar::cli
