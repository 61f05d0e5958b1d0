#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "exchange/FtpClient.h"
#include "exchange/ServerList.h"
#include "exchange/ServerLock.h"

namespace snedar {

// The steps drawn on the receive and send pages.
enum class ExchangeStep { Connect, Search, Process, Load, Prepare, Connect1, Send };
enum class StepLook { Idle, Running, Done, Failed };

// What the steps show; the window draws it, snedar-cli prints it. Texts are Windows-1251.
class ExchangeView : public FtpListener {
public:
    virtual void status(int panel, const std::string& text) = 0;
    virtual void step(ExchangeStep, StepLook) {}
    // How many files of how many a finished step brought or sent.
    virtual void stepCount(ExchangeStep, int /*done*/, int /*of*/) {}
    virtual void globe(bool /*running*/) {}
    virtual void progressMax(int) {}
    virtual void progress(int) {}
    void hostResolved() override;
};

struct ExchangeSession {
    std::string appFolder;
    RatingServer server;
    Platform platform;
    ExchangeView* view = nullptr;
    FtpClient* ftp = nullptr;
    std::time_t now = 0; // the day written into prepared files
    long timeoutMs = 5000;
    ServerLockTimes lockTimes;
};

struct ReceiveResult {
    bool connected = false;
    bool listed = false; // the folder walk and the listing succeeded
    int names = 0;       // names to fetch (without "." and "..")
    int fetched = 0;
    int alreadyThere = 0;
    int failed = 0;                   // downloads that failed or were refused
    std::vector<std::string> missing; // names that did not arrive, Windows-1251
    int arrived() const { return fetched + alreadyThere; }
    bool complete() const { return connected && listed && failed == 0; }
};

enum class SendEnd { NothingToSend, Busy, ConnectFailed, Failed, Done };
struct SendResult {
    SendEnd end = SendEnd::Failed;
    int files = 0; // files prepared for sending
    int sent = 0;
    int refused = 0;       // server files that are not exchange files, left alone
    int unwritten = 0;     // ratings not sent: their outbound file or oldbound copy could not be written
    int locked = 0;        // ratings not sent: another sender held their file for the whole wait
    int failed = 0;        // ratings not sent: the server listed their file but would not give it
    bool unlocked = false; // the server makes no lock folders: sent as before, without them
    std::vector<std::string> notSent; // names kept to be sent next time, Windows-1251
    bool complete() const {
        return end == SendEnd::Done && refused == 0 && unwritten == 0 && locked == 0 && failed == 0;
    }
};

// Connects to the session's server, drawing connectStep; the eight-line box
// on failure.
bool ConnecttoHost(ExchangeSession& s, ExchangeStep connectStep);

ReceiveResult StepOne(ExchangeSession& s);
SendResult StepTwo(ExchangeSession& s);

// The program's texts, Windows-1251.
namespace texts {
const std::string& noConnectionCaption();
const std::string& noConnectionText();
const std::string& cannotOperate();
const std::string& nothingToSend();
const std::string& closingBox();
const std::string& busy();
} // namespace texts

} // namespace snedar
