/*
 * Plays a kiosk on the loopback address: it answers discovery messages over UDP, serves a folder
 * by FTP and watches that folder for requests to answer and uploads to decipher. The constructor
 * starts two threads, discoveryLoop and watchLoop, and stop ends both. They share sessionKey_, set
 * by a discovery answer and used on arrivals; mutex_ guards it together with orders_ and stopped_,
 * while seen_ is used by the watcher alone. A request first gets an order id, and the files later
 * uploaded into the folder of that id are deciphered with a key made from its order number.
 */
#include "demo/kiosk/EmulatedKiosk.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "demo/kiosk/KioskProtocol.h"
#include "demo/kiosk/LoopbackFtpServer.h"

namespace fs = std::filesystem;

namespace demo::kiosk {

namespace {

// A file that cannot be opened reads as empty text.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void writeFile(const fs::path& file, const std::string& content) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written as ".part" and then renamed, so that whoever polls the folder does not pick up half
    // a file. The inner block closes the stream, and so flushes it, before the rename.
    const auto part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << content;
    }
    fs::rename(part, file, ec);
}

// A file's size and time, to tell a new upload from one already handled.
std::string stamp(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
    return std::to_string(size) + "/" + std::to_string(time);
}

}  // namespace

EmulatedKiosk::EmulatedKiosk(Options options) : options_(std::move(options)) {
    if (options_.stateFolder.empty()) throw std::invalid_argument("The kiosk needs a state folder");
    std::error_code ec;
    // The folders are made before the FTP server and the watcher start, since both work in them.
    fs::create_directories(ftpRoot() / "Mobile" / "Requests", ec);
    fs::create_directories(ftpRoot() / "Mobile" / "Responses", ec);
    fs::create_directories(ftpRoot() / "transfer", ec);
    fs::create_directories(arrivedFolder(), ec);
    ftp_ = std::make_unique<LoopbackFtpServer>(LoopbackFtpServer::Options{
        options_.ftpUser, options_.ftpPassword, ftpRoot(), true, false, options_.acceptUpload});
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = htons(options_.discoveryPort);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0)
        throw std::runtime_error("The kiosk cannot listen for discovery");
    // With a discoveryPort of 0 the system picks a free port, so the real one is read back from
    // the socket.
    socklen_t len = sizeof local;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &len);
    discoveryPort_ = ntohs(local.sin_port);
    // The threads start last because they use the socket, the pipe and ftp_ at once.
    discovery_ = std::thread([this] { discoveryLoop(); });
    watcher_ = std::thread([this] { watchLoop(); });
}

EmulatedKiosk::~EmulatedKiosk() { stop(); }

uint16_t EmulatedKiosk::ftpPort() const { return ftp_->port(); }
const std::string& EmulatedKiosk::caFile() const { return ftp_->caFile(); }

std::string EmulatedKiosk::orderNumber(int32_t orderId) const {
    // Takes mutex_ itself, so it must not be called with that lock held; handleArrivals calls it
    // without.
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = orders_.find(orderId);
    return found == orders_.end() ? std::string() : found->second;
}

void EmulatedKiosk::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second call ends here, such as the destructor's after an explicit stop, so nothing is
        // joined or closed twice.
        if (stopped_) return;
        stopped_ = true;
    }
    cv_.notify_all();
    // The discovery thread sleeps in poll without a timeout and does not see cv_; a byte in the
    // pipe is what wakes it.
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
    // Both threads are joined before the descriptors are closed, or poll could be left with a
    // number that is closed or already used for something else.
    if (discovery_.joinable()) discovery_.join();
    if (watcher_.joinable()) watcher_.join();
    if (socket_ >= 0) ::close(socket_);
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
    socket_ = wake_[0] = wake_[1] = -1;
    ftp_->stop();
}

void EmulatedKiosk::discoveryLoop() {
    std::string buffer(65536, '\0');
    for (;;) {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // The pipe is looked at before the socket, so a stop goes ahead of messages still waiting.
        if (fds[1].revents) return;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const auto n = ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) continue;
        const std::string reply = answer(buffer.substr(0, static_cast<size_t>(n)));
        if (reply.empty()) continue;
        // The reply goes to the sender's address but to the configured port, not to the port the
        // message came from.
        from.sin_port = htons(options_.responsePort);
        ::sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        ++answered_;
    }
}

std::string EmulatedKiosk::answer(const std::string& message) {
    const std::string order = "GETSTOREINFO=", transfer = "GetKLQInfo=";
    if (message.rfind(order, 0) == 0) {
        auto agreed = agree(message.substr(order.size()), options_.modulus);
        // agree gives the public key to send back and the key for enciphering the settings;
        // without a result the message is left unanswered.
        if (!agreed) return "";
        const auto settings = orderSettings(options_.userGroupId, "127.0.0.1", ftpPort(), options_.ftpUser,
                                            encodePassword(options_.ftpPassword, options_.transferSettingsKey), true);
        return "STOREINFO=" + agreed->publicKey + "|" + encipher(agreed->key, settings);
    }
    if (message.rfind(transfer, 0) != 0) return "";
    const std::string rest = message.substr(transfer.size());
    // After the prefix come the public key, a bar and the transfer code: "GetKLQInfo=123|abc"
    // splits into "123" and "abc".
    const auto bar = rest.find('|');
    if (bar == std::string::npos) return "";
    auto agreed = agree(rest.substr(0, bar), options_.modulus);
    if (!agreed) return "";
    const std::string code = rest.substr(bar + 1);
    // An unknown code is still answered, with this text enciphered like real settings. It leaves
    // sessionKey_ alone, so it does not disturb a transfer under way; a known code replaces the
    // key.
    std::string settings = "ERROR|Unknown transfer code";
    for (const auto& known : options_.transferCodes)
        if (known == code) {
            settings = transferSettings("127.0.0.1", ftpPort(), options_.ftpUser, options_.ftpPassword, "transfer",
                                        true, true);
            std::lock_guard<std::mutex> lock(mutex_);
            sessionKey_ = agreed->key;
        }
    return "KLQInfo=" + agreed->publicKey + "|" + encipher(agreed->key, settings);
}

void EmulatedKiosk::watchLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopped_) {
        // The lock is let go during the work because the handlers lock mutex_ themselves, and
        // locking it twice in one thread would hang.
        lock.unlock();
        handleRequests();
        handleArrivals();
        lock.lock();
        // Looks again every 20 milliseconds, or at once on stop; the predicate also catches a stop
        // that came just before the wait.
        cv_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopped_; });
    }
}

void EmulatedKiosk::handleRequests() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ftpRoot() / "Mobile" / "Requests", ec)) {
        const auto file = entry.path();
        if (file.extension() != ".xml" || seen_.count(file.string())) continue;
        // A request something else still writes into the folder does not
        // read as a document yet and is looked at again next time.
        pugi::xml_document request;
        if (!request.load_string(readFile(file).c_str())) continue;
        // Marked only once it parses, and before the function name is checked, so other requests
        // are not parsed again each round. The path alone counts here: new content under the same
        // name gets no second answer.
        seen_[file.string()] = stamp(file);
        const auto root = request.document_element();
        const std::string id = root.attribute("id").value();
        if (std::string(root.child("functionName").text().get()) != "getJobNumbers") continue;
        const int jobs = root.child("arguments").child("item").text().as_int(0);
        int32_t orderId = 0;
        {
            // Locked just for the numbering, since orderNumber may read orders_ from another
            // thread.
            std::lock_guard<std::mutex> lock(mutex_);
            orderId = nextOrderId_++;
            orders_[orderId] = "K" + std::to_string(orderId);
        }
        std::vector<std::pair<int32_t, std::string>> numbers;
        // Two jobs give 900 with "J1" and 901 with "J2"; a missing count reads as 0 and gives an
        // empty list.
        for (int i = 0; i < jobs; ++i) numbers.emplace_back(900 + i, "J" + std::to_string(i + 1));
        std::string reply = jobNumbersReply(id, orderId, "K" + std::to_string(orderId), numbers);
        switch (options_.jobNumbers) {
            // This continue belongs to the loop over the files, so no response is written, though
            // the order is already registered.
            case JobNumbers::Missing: continue;
            case JobNumbers::NotXml: reply = "the kiosk is busy"; break;
            case JobNumbers::BadIds: reply = jobNumbersReply(id, 0, "K0", numbers); break;
            case JobNumbers::TooFew:
                numbers.pop_back();
                reply = jobNumbersReply(id, orderId, "K" + std::to_string(orderId), numbers);
                break;
            case JobNumbers::Error:
                reply = "<result id=\"" + id + "\"><functionName>error</functionName><arguments>"
                        "<item>Kiosk offline</item></arguments></result>";
                break;
            case JobNumbers::Answer: break;
        }
        // The response is named after the id inside the request, not after the request's file
        // name.
        writeFile(ftpRoot() / "Mobile" / "Responses" / (id + ".xml"), reply);
    }
}

void EmulatedKiosk::decipherInto(const fs::path& file, const std::vector<uint8_t>& key, const fs::path& target) {
    // Taken before the file is read: if an upload is still growing, its stamp changes and the next
    // round handles it again.
    const auto now = stamp(file);
    auto& seen = seen_[file.string()];
    if (seen == now) return;
    seen = now;
    const std::string data = readFile(file);
    // An empty key means the file is copied as it is. If deciphering fails, the raw data is stored
    // with an empty ".undecipherable" file beside it, which a later success removes.
    auto plain = key.empty() ? std::optional<std::string>(data) : decipher(key, data);
    writeFile(target, plain.value_or(data));
    std::error_code ec;
    if (plain) fs::remove(target.string() + ".undecipherable", ec);
    else writeFile(target.string() + ".undecipherable", "");
}

void EmulatedKiosk::handleArrivals() {
    std::error_code ec;
    for (const auto& folder : fs::directory_iterator(ftpRoot() / "Mobile", ec)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name == "Requests" || name == "Responses") continue;
        const std::string orderNo = orderNumber(std::atoi(name.c_str()));
        // The folder's name is the order id. A folder of no known order has no order number and so
        // no key, and its files are copied unchanged.
        const auto key = orderNo.empty() ? std::vector<uint8_t>{} : orderKey(orderNo, name);
        for (const auto& file : fs::directory_iterator(folder.path(), ec))
            if (file.is_regular_file() && file.path().extension() != ".part")
                decipherInto(file.path(), key, arrivedFolder() / name / file.path().filename());
    }
    std::vector<uint8_t> session;
    {
        // Copied under the lock, so that the slower file work below runs without holding up a
        // discovery answer.
        std::lock_guard<std::mutex> lock(mutex_);
        session = sessionKey_;
    }
    for (const auto& file : fs::directory_iterator(ftpRoot() / "transfer", ec)) {
        if (!file.is_regular_file() || file.path().extension() == ".part") continue;
        // "done.txt" is taken over as plain text; the other files need the session key, which is
        // empty until a transfer code has been accepted.
        const bool summary = file.path().filename() == "done.txt";
        decipherInto(file.path(), summary ? std::vector<uint8_t>{} : session,
                     arrivedFolder() / "transfer" / file.path().filename());
    }
}

}  // namespace demo::kiosk
