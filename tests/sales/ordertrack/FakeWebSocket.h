#pragma once
// An in-memory WebSocket service: connections open at the next frame, frames sent on an open connection are
// recorded, and the test hands in frames as if a peer had sent them. A test can drop a connection as a
// failing network would, and make the server unreachable, so that new connections fail instead of opening.
// Like the real service, everything that reaches the main thread does so in FrameBegin.

#include <memory>
#include <string>
#include <vector>

#include "platform/websocket/WebSocket.h"

namespace ordertrack_test {

class FakeWebSocket final : public platform::WebSocket {
public:
    class Connection final : public platform::WebSocketConnection {
    public:
        Connection(std::string url, bool refused) : url_(std::move(url)), refused_(refused) {}

        platform::WebSocketState state() const override { return state_; }
        const std::string& url() const override { return url_; }
        bool Send(std::string text) override {
            if (state_ != platform::WebSocketState::Open) return false;
            sent.push_back(std::move(text));
            return true;
        }
        void Close(platform::CloseCode code) override {
            if (state_ == platform::WebSocketState::Closing || state_ == platform::WebSocketState::Closed)
                return;
            state_ = platform::WebSocketState::Closing;
            closeCode_ = code;
        }

        // The network drops the connection: an error and an abnormal close at the next frame.
        void Drop() {
            if (state_ == platform::WebSocketState::Closed) return;
            state_ = platform::WebSocketState::Closing;
            closeCode_ = platform::CloseCode::Abnormal;
            dropped_ = true;
        }

        // Called by the service at each frame.
        void Step() {
            if (state_ == platform::WebSocketState::Connecting && refused_) Drop();
            if (dropped_ && state_ == platform::WebSocketState::Closing && onError)
                onError("Connection reset");
            if (state_ == platform::WebSocketState::Connecting) {
                state_ = platform::WebSocketState::Open;
                if (onOpen) onOpen();
            }
            std::vector<std::string> arriving = std::move(incoming);
            incoming.clear();
            for (const std::string& text : arriving)
                if (state_ == platform::WebSocketState::Open && onMessage) onMessage(text);
            if (state_ == platform::WebSocketState::Closing) {
                state_ = platform::WebSocketState::Closed;
                if (onClose) onClose(closeCode_);
            }
        }

        std::vector<std::string> sent;
        std::vector<std::string> incoming;

    private:
        std::string url_;
        platform::WebSocketState state_ = platform::WebSocketState::Connecting;
        platform::CloseCode closeCode_ = platform::CloseCode::Normal;
        bool refused_ = false;
        bool dropped_ = false;
    };

    std::shared_ptr<platform::WebSocketConnection> Connect(const std::string& url,
                                                           const std::string& = {}) override {
        auto connection = std::make_shared<Connection>(url, unreachable);
        connections.push_back(connection);
        return connection;
    }
    void FrameBegin() override {
        for (auto& connection : connections)
            if (auto live = connection.lock()) live->Step();
    }
    // The newest connection still held by its handler; nullptr when there is none.
    Connection* Latest() const {
        if (connections.empty()) return nullptr;
        return connections.back().lock().get();
    }

    std::vector<std::weak_ptr<Connection>> connections;
    // New connections fail at their first frame, as with the server out of reach.
    bool unreachable = false;
};

}  // namespace ordertrack_test
