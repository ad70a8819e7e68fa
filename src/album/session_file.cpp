#include "album/session_file.h"

#include <optional>

#include "platform/files/file_ops.h"
#include "platform/files/native_io.h"
#include "platform/files/native_path.h"
#include "platform/files/special_folder.h"
#include "platform/files/user_protection.h"
#include "platform/text/bytes.h"

std::string SessionFilePath() {
    return GetSpecialFolder(kDocumentsFolder) + "cookie.dat";
}

std::string ReadSessionText() {
    // A cookie is a few hundred bytes; the bound keeps a foreign file from filling memory.
    const Bytes bytes =
        ReadRegularNativeFile(NativePath(SessionFilePath()), kTextFileLimit).value_or(Bytes{});
    if (const std::optional<Bytes> plain = UnprotectForUser(bytes)) {
        return TextUpToZero(*plain);
    }
    return TextUpToZero(bytes);
}

bool HoldsSession(std::string_view cookieText) {
    return cookieText.find("token") != std::string_view::npos;
}

bool HasSavedSession() {
    return HoldsSession(ReadSessionText());
}

bool WriteSessionFile(const std::string& cookieText) {
    const Bytes blob = ProtectForUser(BytesOf(cookieText));
    if (blob.empty()) {
        return false;
    }
    // Flushed: a power cut must leave the old session or the new one, not an empty file.
    return WriteFileWhole(SessionFilePath(), blob, FileAccess::OwnerOnly, FileFlush::ToDisk);
}
