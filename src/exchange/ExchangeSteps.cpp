#include "exchange/ExchangeSteps.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "exchange/ExchangeFile.h"
#include "exchange/FolderFiles.h"
#include "exchange/Outbound.h"
#include "exchange/ServerFolder.h"
#include "exchange/Szdd.h"

namespace fs = std::filesystem;

namespace snedar {

namespace texts {
const std::string& noConnectionCaption() {
    static const std::string t = cp1251("Нет соединения с сервером");
    return t;
}
const std::string& noConnectionText() {
    static const std::string t = cp1251("Возможно Вы не подключены к Internet.\r\n"
                                        "Проверьте соединение и попытайтесь снова.\r\n"
                                        "\r\n"
                                        "Если с соединением все впорядке попытайтесь\r\n"
                                        "выбрать другой сервер (\"Настройка FTP\")\r\n"
                                        "\r\n"
                                        "Если Вы используете прокси-сервер - попытайтесь\r\n"
                                        "соединиться на прямую");
    return t;
}
const std::string& cannotOperate() {
    static const std::string t = cp1251("Не могу выполнить операцию");
    return t;
}
const std::string& nothingToSend() {
    static const std::string t = cp1251("Нет отправляемых данных, или они не доступны !");
    return t;
}
const std::string& closingBox() {
    static const std::string t = cp1251("Операции завершены, спасибо !\r\n"
                                        "Не забывайте подключаться !\r\n"
                                        "Для просмотра    полученных \r\n"
                                        "результатов Вам необходимо\r\n"
                                        "перезапустить  программу.");
    return t;
}
const std::string& busy() {
    static const std::string t = cp1251("Обмен рейтингами уже идет в другой копии программы");
    return t;
}
} // namespace texts

void ExchangeView::hostResolved() {
    status(0, cp1251("Сервер обнаружен"));
}

namespace {

// The order is that of the rows in kindTexts(), which uses the value as an index; add to both
// together.
enum class Kind { ChangeFolder, Download, Upload, NameList, RawCommand };

// Status lines for one kind of operation; transfer also puts a start and an end line around it.
struct KindTexts {
    const char* success;
    const char* failure;
    const char* unsupported;
    bool transfer;
};

const KindTexts& kindTexts(Kind k) {
    static const KindTexts table[] = {
        {"Изменение папки успешно", "Невозможно изменение папки", "Изменение папок не поддерживается", false},
        {"Загрузка прошла успешно", "Загрузка невозможна", "Загрузка не поддерживается", true},
        {"Отправка прошла успешно", "Отправка невозможна", "Отправка не поддерживается", true},
        {"Список файлов получен", "Список файлов не получен", "Получение списка файлов не поддерживается",
         true},
        {"Команда принята сервером (ждем ответа)", "Команда не выполнена", "Не поддерживаемая команда",
         false},
    };
    return table[static_cast<int>(k)];
}

// What failed, in a sentence; the server's own reply, when there is one, follows it.
std::string failureText(const FtpResult& r) {
    switch (r.fault) {
    case FtpFault::Reply:
        return cp1251("Ошибка ") + std::to_string(r.code) +
               cp1251(": сервер отказал в операции. Ответ сервера: ") + r.error;
    case FtpFault::TimedOut:
        return cp1251("Сервер не отвечает. Попытайтесь позже или выберите другой сервер");
    case FtpFault::ConnectionLost:
        return cp1251("Соединение с сервером потеряно. Попытайтесь позже");
    case FtpFault::Cancelled:
        return cp1251("Операция прервана");
    case FtpFault::TooLarge:
    case FtpFault::InvalidHost:
    case FtpFault::ConnectionFailed:
        return r.error;
    case FtpFault::None:
    case FtpFault::Other:
        break;
    }
    return cp1251("Ошибка связи с сервером") + (r.error.empty() ? std::string() : ": " + r.error);
}

class Steps {
public:
    explicit Steps(ExchangeSession& s) : m_s(s), m_v(*s.view), m_ftp(*s.ftp) {}

    // Runs one client call and shows its outcome, then hands the result back unchanged, so the
    // caller still decides whether to go on. Replies 500 to 502 mean that the server does not
    // accept the command as such and bring up a message as well.
    template <class F> FtpResult op(Kind kind, F&& call) {
        const KindTexts& t = kindTexts(kind);
        if (t.transfer)
            m_v.status(0, cp1251("Начало передачи данных"));
        FtpResult r = call();
        if (r.ok) {
            if (t.transfer)
                m_v.status(0, cp1251("Конец передачи данных"));
            m_v.status(0, cp1251(t.success));
            return r;
        }
        if (r.code >= 500 && r.code <= 502)
            m_s.platform.message(cp1251(t.unsupported));
        m_v.status(0, cp1251(t.failure));
        return r;
    }

    void reportError(const FtpResult& r) { m_s.platform.message(failureText(r)); }

    std::optional<HostFolder> connect(ExchangeStep step) {
        auto folder = CheckHostFolder(m_s.appFolder, m_s.server.name, m_s.platform);
        if (!folder) {
            m_v.step(step, StepLook::Failed);
            return std::nullopt;
        }
        const HostPort hp = splitHostPort(m_s.server.name);
        FtpLogin login{hp.host, hp.port, m_s.server.user, m_s.server.password, m_s.timeoutMs};
        m_v.globe(true);
        m_v.step(step, StepLook::Running);
        FtpResult r = m_ftp.connect(login);
        login.password.assign(login.password.size(), '\0');
        m_v.globe(false);
        if (r.ok) {
            m_v.step(step, StepLook::Done);
            return folder;
        }
        m_v.step(step, StepLook::Failed);
        m_v.status(0, r.fault == FtpFault::InvalidHost ? cp1251("Ошибка: немогу найти сервер")
                                                       : cp1251("Невозможно соединиться с сервером"));
        if (r.fault != FtpFault::InvalidHost && r.fault != FtpFault::ConnectionFailed)
            m_v.status(1, failureText(r));
        m_ftp.disconnect();
        m_s.platform.message(texts::noConnectionText(), texts::noConnectionCaption());
        return std::nullopt;
    }

    void disconnect() {
        m_ftp.disconnect();
        m_v.status(0, cp1251("Отсоединение"));
    }

    ReceiveResult receive() {
        ReceiveResult res;
        m_v.progress(0);
        ExchangeLock lock(m_s.appFolder);
        if (lock.busy()) {
            m_s.platform.message(texts::busy());
            m_v.step(ExchangeStep::Connect, StepLook::Failed);
            return res;
        }
        auto folder = connect(ExchangeStep::Connect);
        if (!folder)
            return res;
        res.connected = true;
        // Left by a receiving killed before its renames; the lock keeps other exchanges out.
        removeStaleTemps(folder->inbound());

        const std::vector<std::string> names = listInbound(res);
        res.names = static_cast<int>(names.size());
        m_v.status(1, cp1251("Будет загружено ") + std::to_string(names.size()) + cp1251(" описаний"));
        m_v.step(ExchangeStep::Load, StepLook::Running);
        bool lost = false;
        if (names.empty()) {
            m_v.status(1, cp1251("Нет данных !"));
            m_v.status(0, "");
        } else {
            lost = fetchAll(*folder, names, res);
        }
        // A step that brought fewer files than were listed did not succeed.
        m_v.stepCount(ExchangeStep::Load, res.arrived(), res.names);
        if (res.failed > 0)
            m_v.status(1, cp1251("Получено ") + std::to_string(res.arrived()) + cp1251(" из ") +
                              std::to_string(res.names) + cp1251(" описаний, не получено: ") +
                              std::to_string(res.failed));
        m_v.step(ExchangeStep::Load, lost || res.failed > 0 ? StepLook::Failed : StepLook::Done);
        disconnect();
        return res;
    }

    // The names of the exchange files the server lists in its folder.
    std::vector<std::string> listInbound(ReceiveResult& res) {
        m_v.globe(true);
        FtpResult r = op(Kind::RawCommand, [&] { return m_ftp.command("TYPE I"); });
        m_v.step(ExchangeStep::Search, StepLook::Running);
        // "TYPE A" goes with the listing and "TYPE I" with the first download:
        // the client sends them when the transfer that needs them starts.
        std::vector<std::string> listing;
        if (r.ok)
            r = op(Kind::RawCommand, [&] { return m_ftp.command("CDUP"); });
        if (r.ok)
            r = op(Kind::ChangeFolder, [&] { return m_ftp.changeFolder("reiting"); });
        if (r.ok)
            r = op(Kind::NameList, [&] { return m_ftp.nameList(listing); });
        m_v.globe(false);
        if (r.ok) {
            res.listed = true;
            m_v.step(ExchangeStep::Search, StepLook::Done);
        } else {
            m_v.status(0, texts::cannotOperate());
            m_v.step(ExchangeStep::Search, StepLook::Failed);
        }
        m_v.step(ExchangeStep::Process, StepLook::Running);
        m_v.step(ExchangeStep::Process, StepLook::Done);

        // Every listed name counts: name listings of most servers have no "." and "..".
        std::vector<std::string> names;
        for (auto& l : listing) {
            // Lock folders of senders at work are no exchange files.
            if (l != "." && l != ".." && !isLockFolderName(l))
                names.push_back(std::move(l));
        }
        return names;
    }

    void notFetched(ReceiveResult& res, const std::string& name, const std::string& why) {
        m_v.status(1, why);
        ++res.failed;
        res.missing.push_back(name);
    }

    // Fetches every name not there yet; true when the connection was lost on the way.
    bool fetchAll(const HostFolder& folder, const std::vector<std::string>& names, ReceiveResult& res) {
        m_v.progressMax(static_cast<int>(names.size()) - 1);
        m_v.globe(true);
        bool lost = false;
        std::string refusedName;
        for (std::size_t j = 0; j < names.size(); ++j) {
            m_v.progress(static_cast<int>(j));
            const std::string& name = names[j];
            const std::string utf8 = toUtf8(name);
            if (!isSafeFileName(name) || utf8.size() > 255) {
                if (refusedName.empty())
                    refusedName = name;
                notFetched(res, name, cp1251("Недопустимое имя файла: ") + name);
                continue;
            }
            std::error_code ec;
            if (fs::exists(folder.inbound() + "/" + utf8, ec)) {
                ++res.alreadyThere;
                continue;
            }
            std::string bytes;
            FtpResult d = op(Kind::Download, [&] { return m_ftp.download(name, bytes, kMaxExchangeFile); });
            if (!d.ok) {
                const bool notExchange = d.fault == FtpFault::TooLarge;
                notFetched(res, name,
                           cp1251("Не грузится: ") + name +
                               (notExchange ? cp1251(" (не файл рейтинга)") : ""));
                if (d.fault == FtpFault::ConnectionLost || d.fault == FtpFault::TimedOut ||
                    d.fault == FtpFault::Cancelled) {
                    lost = true;
                    for (std::size_t k = j + 1; k < names.size(); ++k) {
                        if (!fs::exists(folder.inbound() + "/" + toUtf8(names[k]), ec))
                            res.missing.push_back(names[k]);
                    }
                    res.failed = static_cast<int>(res.missing.size());
                    if (d.fault != FtpFault::Cancelled)
                        reportError(d);
                    break;
                }
                continue;
            }
            if (!isExchangeContent(bytes)) {
                notFetched(res, name, cp1251("Не грузится: ") + name + cp1251(" (не файл рейтинга)"));
                continue;
            }
            if (!replaceFileQuickly(folder.inbound(), utf8, bytes)) {
                notFetched(res, name, cp1251("Не грузится: ") + name);
                continue;
            }
            ++res.fetched;
        }
        m_v.globe(false);
        if (!refusedName.empty())
            m_s.platform.message(cp1251("Сервер назвал файл недопустимым именем, он пропущен: \"") +
                                 refusedName + "\"");
        return lost;
    }

    SendResult send() {
        SendResult res;
        ExchangeLock lock(m_s.appFolder);
        if (lock.busy()) {
            m_s.platform.message(texts::busy());
            res.end = SendEnd::Busy;
            return res;
        }
        m_v.step(ExchangeStep::Prepare, StepLook::Running);
        auto folder = CheckHostFolder(m_s.appFolder, m_s.server.name, m_s.platform);
        if (!folder) {
            m_v.step(ExchangeStep::Prepare, StepLook::Failed);
            res.end = SendEnd::ConnectFailed;
            return res;
        }
        // Left by a sending killed before its renames; the lock keeps other exchanges out.
        removeStaleTemps(folder->outbound());
        removeStaleTemps(folder->oldbound());
        OutboundPlan plan = PrepareOutbound(m_s.appFolder, *folder, m_s.now);
        if (!plan.ok) {
            res.end = SendEnd::NothingToSend;
            return res;
        }
        if (!plan.unwritten.empty()) {
            res.unwritten = static_cast<int>(plan.unwritten.size());
            cannotWrite(folder->outbound(), fromUtf8(plan.unwritten.front()).text);
        }
        m_v.step(ExchangeStep::Prepare, StepLook::Done);
        if (!connect(ExchangeStep::Connect1)) {
            res.end = SendEnd::ConnectFailed;
            return res;
        }
        auto files = listFolderFiles(folder->outbound());
        // A full file left where its difference could not be written is not sent.
        std::erase_if(files, [&](const FolderFile& f) {
            return std::find(plan.unwritten.begin(), plan.unwritten.end(), f.utf8) != plan.unwritten.end();
        });
        const int n = static_cast<int>(files.size());
        res.files = n;
        m_v.progressMax(n > 0 ? n - 1 : 1);
        m_v.status(1, cp1251("Будет отправлено ") + std::to_string(n) + cp1251(" элементов"));
        m_v.globe(true);
        FtpResult r = op(Kind::RawCommand, [&] { return m_ftp.command("CDUP"); });
        if (r.ok)
            r = op(Kind::ChangeFolder, [&] { return m_ftp.changeFolder("reiting"); });
        // "TYPE I" goes with the first download, as the client sends it.
        if (!r.ok)
            return failSending(res, r);
        // The names the server holds: only a file missing there starts a new
        // total; one it lists but will not give is not overwritten.
        std::vector<std::string> listing;
        r = op(Kind::NameList, [&] { return m_ftp.nameList(listing); });
        if (!r.ok) {
            // Some servers answer an empty folder so.
            if (r.fault != FtpFault::Reply || (r.code != 450 && r.code != 550))
                return failSending(res, r);
            listing.clear();
        }
        std::sort(listing.begin(), listing.end());
        m_v.step(ExchangeStep::Send, StepLook::Running);
        ServerLock recipeLock(m_ftp, m_s.platform, m_s.lockTimes);
        for (int j = 0; j < n; ++j) {
            m_v.progress(j);
            if (auto failure = sendOne(*folder, plan, files[j], listing, recipeLock, res))
                return failSending(res, *failure);
        }
        disconnect();
        m_v.globe(false);
        if (!res.notSent.empty()) {
            std::string names;
            for (const auto& name : res.notSent)
                names += (names.empty() ? "" : ", ") + name;
            m_s.platform.message(cp1251("Не отправлены рейтинги (они будут отправлены в следующий раз): ") +
                                 names);
        }
        m_s.platform.message(texts::closingBox());
        m_v.stepCount(ExchangeStep::Send, res.sent, n);
        const bool short_ = res.refused || res.unwritten || res.locked || res.failed;
        if (short_)
            m_v.status(1, cp1251("Отправлено ") + std::to_string(res.sent) + cp1251(" из ") +
                              std::to_string(n) + cp1251(" элементов"));
        m_v.step(ExchangeStep::Send, short_ ? StepLook::Failed : StepLook::Done);
        res.end = SendEnd::Done;
        return res;
    }

    // Adds one file's change to the server's total. A failure returned ends the sending.
    std::optional<FtpResult> sendOne(const HostFolder& folder, const OutboundPlan& plan, const FolderFile& f,
                                     const std::vector<std::string>& listing, ServerLock& recipeLock,
                                     SendResult& res) {
        m_v.status(0, f.cp1251);
        m_v.globe(true);
        auto local = readLines(folder.outbound() + "/" + f.utf8);
        if (!local || local->size() < 2 || !exchangeInteger((*local)[0]) || !exchangeInteger((*local)[1]))
            return std::nullopt;
        if (!res.unlocked) {
            const LockResult l = recipeLock.acquire(f.cp1251);
            if (l.end == LockEnd::Failed)
                return l.failure;
            if (l.end == LockEnd::Unsupported) {
                res.unlocked = true;
                m_v.status(1, cp1251("Сервер не дает создать папку блокировки: рейтинги отправляются "
                                     "без нее, как раньше"));
            } else if (l.end == LockEnd::TimedOut) {
                m_v.status(1, cp1251("Файл \"") + f.cp1251 +
                                  cp1251("\" занят другим пользователем, рейтинг будет отправлен в "
                                         "следующий раз"));
                ++res.locked;
                res.notSent.push_back(f.cp1251);
                return std::nullopt;
            }
        }
        m_v.status(0, cp1251("Получаем данные ...."));
        std::string server;
        FtpResult d = op(Kind::Download, [&] { return m_ftp.download(f.cp1251, server, kMaxExchangeFile); });
        std::vector<std::string> merged = *local;
        const bool listed = std::binary_search(listing.begin(), listing.end(), f.cp1251);
        if (d.ok || d.fault == FtpFault::TooLarge) {
            if (!d.ok || !isExchangeContent(server)) {
                m_s.platform.message(cp1251("Файл сервера \"") + f.cp1251 +
                                     cp1251("\" не является файлом рейтинга, он не изменен"));
                ++res.refused;
                return released(recipeLock);
            }
            if (isSzdd(server))
                server = expandSzdd(server, kMaxExchangeFile).value_or(std::string());
            const auto theirs = splitLines(server);
            for (std::size_t k = 0; k < 2 && k < theirs.size(); ++k)
                merged[k] = std::to_string(*exchangeInteger(merged[k]) + *exchangeInteger(theirs[k]));
        } else if (d.fault == FtpFault::Reply && d.code == 550 && !listed) {
            // No total yet. A change of a rating whose total the server
            // lost goes as the whole rating, with its vote.
            auto full = plan.pendingCopies.find(f.utf8);
            if (merged[1] == "0" && full != plan.pendingCopies.end())
                merged = full->second;
        } else if (d.fault == FtpFault::Reply) {
            // Listed but not given: an upload now would overwrite everybody's total.
            m_v.status(1, cp1251("Не грузится: ") + f.cp1251 +
                              cp1251(", рейтинг будет отправлен в следующий раз"));
            ++res.failed;
            res.notSent.push_back(f.cp1251);
            return released(recipeLock);
        } else {
            return d;
        }
        // Recorded first: a copy that cannot be written after the upload
        // would send the same change again next time.
        std::optional<std::vector<std::string>> previous;
        if (!recordSent(folder, plan, f.utf8, &previous)) {
            cannotWrite(folder.oldbound(), f.cp1251);
            ++res.unwritten;
            return released(recipeLock);
        }
        m_v.status(0, cp1251("Отправляем данные ...."));
        FtpResult u = op(Kind::Upload, [&] { return m_ftp.upload(f.cp1251, joinLines(merged)); });
        m_v.globe(false);
        if (!u.ok) {
            if (!undoSent(folder, f.utf8, previous)) {
                cannotWrite(folder.oldbound(), f.cp1251);
                ++res.unwritten;
            }
            (void)recipeLock.release();
            return u;
        }
        ++res.sent;
        // The total is sent; a lock left behind goes stale for the others.
        return released(recipeLock);
    }

    // A lock the server refuses to remove goes stale for the others; any other failure ends the sending.
    static std::optional<FtpResult> released(ServerLock& lock) {
        if (auto rel = lock.release(); !rel.ok && rel.fault != FtpFault::Reply)
            return rel;
        return std::nullopt;
    }

private:
    // The folder comes in UTF-8 and the name in Windows-1251, so only the folder is converted for
    // the message.
    void cannotWrite(const std::string& folderUtf8, const std::string& cp1251Name) {
        m_s.platform.message(cp1251("Не удается записать файл ") + fromUtf8(folderUtf8).text + "/" +
                             cp1251Name);
    }

    SendResult failSending(SendResult& res, const FtpResult& r) {
        reportError(r);
        m_v.globe(false);
        m_v.stepCount(ExchangeStep::Send, res.sent, res.files);
        m_v.step(ExchangeStep::Send, StepLook::Failed);
        disconnect();
        res.end = SendEnd::Failed;
        return res;
    }

    ExchangeSession& m_s;
    ExchangeView& m_v;
    FtpClient& m_ftp;
};

} // namespace

// On true the connection stays open in the session's client, and closing it is left to the caller.
bool ConnecttoHost(ExchangeSession& s, ExchangeStep connectStep) {
    return Steps(s).connect(connectStep).has_value();
}

ReceiveResult StepOne(ExchangeSession& s) {
    return Steps(s).receive();
}
SendResult StepTwo(ExchangeSession& s) {
    return Steps(s).send();
}

} // namespace snedar
