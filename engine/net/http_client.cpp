// HttpClient over libcurl multi: easy handles per request, polled without blocking once per frame.
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* TAG = "Http";

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        curl_mime* mime = nullptr;
        HttpRequest request;
        Callback done;
        std::string received;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    // Returning less than was handed ends the transfer with CURLE_WRITE_ERROR.
    static size_t Collect(char* data, size_t size, size_t count, void* target) {
        auto& t = *static_cast<Transfer*>(target);
        const size_t bytes = size * count;
        const size_t limit = t.request.maxResponseBytes;
        if (limit > 0 && t.received.size() + bytes > limit) {
            t.tooLarge = true;
            return 0;
        }
        t.received.append(data, bytes);
        return bytes;
    }

    CURLM* multi = nullptr;
    std::map<Id, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<Id, HttpResponse>> failedAtStart;
    Id lastId = 0;

    static void Release(Transfer& t, CURLM* multi) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
        }
        curl_slist_free_all(t.headers);
        curl_mime_free(t.mime);
        t.easy = nullptr;
        t.headers = nullptr;
        t.mime = nullptr;
    }

    static void ConfigureBody(Transfer& t) {
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        if (!r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        } else if (!r.form.empty()) {
            t.mime = curl_mime_init(e);
            for (const auto& section : r.form) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, section.name.c_str());
                curl_mime_data(part, section.data.data(), section.data.size());
                if (!section.fileName.empty()) curl_mime_filename(part, section.fileName.c_str());
                if (!section.contentType.empty()) curl_mime_type(part, section.contentType.c_str());
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        } else if (r.method == "POST") {
            // A POST with nothing to send still sends an empty body, not a GET.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
        }
        if (r.method == "GET")
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        else if (r.method == "HEAD")
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        else if (r.method != "POST")
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }

    bool Configure(Transfer& t) {
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        if (r.timeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
        for (const auto& [name, value] : r.headers)
            t.headers = curl_slist_append(t.headers, (name + (value.empty() ? ";" : ": " + value)).c_str());
        // curl adds "Expect: 100-continue" for larger bodies, which costs a round trip for nothing.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        ConfigureBody(t);
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
    GlobalInit();
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : impl->transfers)
        Impl::Release(*t, impl->multi);
    curl_multi_cleanup(impl->multi);
}

HttpClient* HttpClient::Current() {
    Engine* running = Engine::Current();
    if (!running) return nullptr;
    if (auto* found = running->FindModule<HttpClient>()) return found;
    return &running->AddOwnedModule(std::make_unique<HttpClient>());
}

HttpClient::Id HttpClient::Send(HttpRequest request, Callback done) {
    Id id = ++impl->lastId;
    auto t = std::make_unique<Impl::Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    if (!t->easy || !impl->Configure(*t)) {
        Impl::Release(*t, impl->multi);
        HttpResponse failed{.networkError = true, .error = "the request could not be set up"};
        impl->failedAtStart.emplace_back(id, failed);
        impl->transfers.emplace(id, std::move(t));
        return id;
    }
    impl->transfers.emplace(id, std::move(t));
    return id;
}

bool HttpClient::Cancel(Id id) {
    auto it = impl->transfers.find(id);
    if (it == impl->transfers.end()) return false;
    Impl::Release(*it->second, impl->multi);
    impl->transfers.erase(it);
    return true;
}

size_t HttpClient::ActiveCount() const {
    return impl->transfers.size();
}

HttpProgress HttpClient::UploadProgress(Id id) const {
    auto it = impl->transfers.find(id);
    if (it == impl->transfers.end() || !it->second->easy) return {};
    curl_off_t sent = 0;
    curl_off_t total = 0;
    curl_easy_getinfo(it->second->easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(it->second->easy, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &total);
    return {static_cast<uint64_t>(std::max<curl_off_t>(sent, 0)),
            static_cast<uint64_t>(std::max<curl_off_t>(total, 0))};
}

void HttpClient::Poll() {
    std::vector<std::pair<Callback, HttpResponse>> finished;
    for (auto& [id, response] : impl->failedAtStart) {
        auto it = impl->transfers.find(id);
        if (it == impl->transfers.end()) continue;
        finished.emplace_back(std::move(it->second->done), std::move(response));
        impl->transfers.erase(it);
    }
    impl->failedAtStart.clear();
    if (!impl->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            for (auto it = impl->transfers.begin(); it != impl->transfers.end(); ++it) {
                Impl::Transfer& t = *it->second;
                if (t.easy != msg->easy_handle) continue;
                HttpResponse r;
                if (msg->data.result != CURLE_OK) {
                    r.networkError = true;
                    r.timedOut = msg->data.result == CURLE_OPERATION_TIMEDOUT;
                    r.tooLarge = t.tooLarge;
                    r.error = t.tooLarge ? "the answer is larger than " +
                                               std::to_string(t.request.maxResponseBytes) + " bytes"
                              : t.error[0] ? t.error
                                           : curl_easy_strerror(msg->data.result);
                } else {
                    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
                    r.text = std::move(t.received);
                }
                finished.emplace_back(std::move(t.done), std::move(r));
                Impl::Release(t, impl->multi);
                impl->transfers.erase(it);
                break;
            }
        }
    }
    // Callbacks run last: they may send new requests or cancel others.
    for (auto& [done, response] : finished) {
        if (done) done(response);
    }
}

std::shared_ptr<HttpOperation> SendHttp(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>();
    HttpClient* client = HttpClient::Current();
    if (!client) {
        op->done = true;
        op->response = HttpResponse{.networkError = true, .error = "no engine is running"};
        Log::Warning(TAG, "request without a running engine: " + request.url);
        return op;
    }
    client->Send(std::move(request), [op](const HttpResponse& r) {
        op->response = r;
        op->done = true;
    });
    return op;
}

}  // namespace engine
