#pragma once
// An Http service for screen and runner tests: it records what was sent, and the test decides when and how
// each transfer ends. Like the real one, an ending takes effect at the next frame's FrameBegin.

#include <memory>
#include <string>
#include <vector>

#include "platform/http/Http.h"

namespace testing_support {

class FakeHttp : public platform::Http {
public:
    struct Sent {
        platform::HttpRequest request;
        std::shared_ptr<platform::HttpTransfer> transfer;

        // The value of the request's header `name`; "" when it has none.
        std::string Header(const std::string& name) const {
            for (auto& [key, value] : request.headers)
                if (key == name) return value;
            return "";
        }
        // The value of the form field `name`; "" when there is none.
        std::string Field(const std::string& name) const {
            for (auto& field : request.form)
                if (field.name == name) return field.value;
            return "";
        }
    };

    std::shared_ptr<const platform::HttpTransfer> Send(platform::HttpRequest request) override {
        sent.push_back({std::move(request), std::make_shared<platform::HttpTransfer>()});
        return sent.back().transfer;
    }
    void Abort(const platform::HttpTransfer& transfer) override {
        for (auto& s : sent)
            if (s.transfer.get() == &transfer && !s.transfer->done()) {
                s.transfer->outcome = platform::HttpOutcome::ConnectionError;
                s.transfer->failure = platform::HttpFailure::CutOff;
                s.transfer->error = "Request aborted";
                ++aborted;
            }
    }
    void FrameBegin() override {
        for (auto& ending : pending_) *ending.transfer = ending.result;
        pending_.clear();
    }

    // The indexes of the requests sent to `url`, oldest first.
    std::vector<size_t> SentTo(const std::string& url) const {
        std::vector<size_t> found;
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i].request.url == url) found.push_back(i);
        return found;
    }

    // Ends sent request `index` with an HTTP answer: 2xx is a success, anything else a protocol error.
    void Answer(size_t index, long status, std::string body) {
        platform::HttpTransfer result;
        result.status = status;
        result.body = std::move(body);
        bool ok = status >= 200 && status < 300;
        result.outcome = ok ? platform::HttpOutcome::Success : platform::HttpOutcome::ProtocolError;
        if (!ok) result.error = "HTTP/1.1 " + std::to_string(status);
        if (!ok)
            result.failure =
                status >= 500 ? platform::HttpFailure::ServerError : platform::HttpFailure::Rejected;
        pending_.push_back({sent.at(index).transfer, std::move(result)});
    }
    // Ends sent request `index` without an answer.
    void Fail(size_t index, std::string error,
              platform::HttpFailure failure = platform::HttpFailure::CutOff) {
        platform::HttpTransfer result;
        result.outcome = platform::HttpOutcome::ConnectionError;
        result.failure = failure;
        result.error = std::move(error);
        pending_.push_back({sent.at(index).transfer, std::move(result)});
    }

    std::vector<Sent> sent;
    int aborted = 0;

private:
    struct Ending {
        std::shared_ptr<platform::HttpTransfer> transfer;
        platform::HttpTransfer result;
    };
    std::vector<Ending> pending_;
};

}  // namespace testing_support
