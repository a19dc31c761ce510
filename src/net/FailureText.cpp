#include "net/FailureText.h"

namespace korvane::main {
namespace {

std::string WithStatus(const char* text, long status) {
    if (status <= 0) return text;
    return std::string(text) + " (HTTP " + std::to_string(status) + ")";
}

}  // namespace

std::string FailureText(platform::HttpFailure failure, long status) {
    using platform::HttpFailure;
    switch (failure) {
        case HttpFailure::None:
            return "";
        case HttpFailure::NoConnection:
            return "Tidak ada koneksi internet";
        case HttpFailure::Unreachable:
            return "Server tidak dapat dihubungi";
        case HttpFailure::Certificate:
            return "Sertifikat server tidak valid";
        case HttpFailure::TooSlow:
            return "Koneksi terlalu lambat";
        case HttpFailure::CutOff:
            return "Koneksi terputus";
        case HttpFailure::ServerError:
            return WithStatus("Server sedang bermasalah", status);
        case HttpFailure::Rejected:
            return WithStatus("Permintaan ditolak server", status);
        case HttpFailure::Unreadable:
            return "Jawaban server tidak dapat dibaca";
        case HttpFailure::Other:
            return "Permintaan tidak dapat dikirim";
    }
    return "Permintaan gagal";
}

}  // namespace korvane::main
