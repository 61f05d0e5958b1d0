#pragma once

#include <string>
#include <vector>

// What the update shows while it runs: the window, or the command-line tool's
// output. Texts are Windows-1251. Every method may be left as is.
namespace snedar::update {

// How an update ended, for its last page.
struct UpdateEnd {
    enum class Kind {
        Completed, // every block applied: the program restarts to read them
        Partial,   // stopped after some commands changed db/: which, and the restart
        NotDone,   // stopped before anything in db/ changed: no restart needed
    };
    Kind kind = Kind::NotDone;
    bool aborted = false;             // by "Прервать"
    std::vector<std::string> applied; // blocks this run applied, in order
    std::string unfinished;           // the block that stopped after changing db/; empty when none
    std::string reason;               // the last message shown (Windows-1251); empty when none
};

class UpdateView {
public:
    virtual ~UpdateView() = default;

    // Status bar: panel 0 the step, panel 1 the transfer.
    virtual void setPanel(int panel, const std::string& text) { (void)panel, (void)text; }
    // The title panel and the probing page's chosen server.
    virtual void showCurrentServer(const std::string& address) { (void)address; }

    // Probing page.
    virtual void showProbing(bool shown) { (void)shown; }
    virtual void probing(const std::string& address) { (void)address; }
    virtual void showTicks(int ticks) { (void)ticks; }
    virtual void probeLists(const std::vector<std::string>& servers, const std::vector<std::string>& times) {
        (void)servers, (void)times;
    }
    virtual void enableContinueProbe(bool enabled) { (void)enabled; }
    virtual void showSlowWarning(bool shown) { (void)shown; }

    // Server page.
    virtual void showMessage(const std::string& crlfJoined) { (void)crlfJoined; }
    virtual void messageFetched() {}

    // Progress page.
    virtual void showProgressPage() {}
    virtual void showStage(int stage, int image) { (void)stage, (void)image; }
    virtual void showBlockName(const std::string& name) { (void)name; }
    virtual void setProgressMax(int max) { (void)max; }
    virtual void setProgress(int value) { (void)value; }
    // The end of the update, after the last stage icon.
    virtual void showEndPage(const UpdateEnd& end) { (void)end; }
};

// Images of the stage icons.
enum StageImage { kStageDone = 0, kStageRunning = 1, kStageFailed = 3 };

} // namespace snedar::update
