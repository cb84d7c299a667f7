#include "support/update_keys.h"

#include "core/json_writer.h"
#include "core/text.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

struct SignedPair {
    std::string_view version;
    std::string_view sha256;
    std::string_view signature;
};

constexpr std::string_view kA64 =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
// The digests of 200,000 "B", of "other", and of the POSIX stand-in build.
constexpr std::string_view kShaB =
    "b876adf611bdac07087954c65829509b7af3cf234fd24360e0bb13384cd0cd4c";
constexpr std::string_view kShaOther =
    "d9298a10d1b0735837dc4bd85dac641b0f3cef27a47e5d53a54f2f3f5b2fcffa";
constexpr std::string_view kShaStandIn =
    "8fb70d803306ebc3e3d67e07068af26a7f2a2591fbe1d4974f3e935271f45adf";

constexpr SignedPair kSigned[] = {
    {"0.1.2", kA64,
     "MEQCIC1l5HZoJH4bLai/"
     "nMh2meRUXHbvFlh9ki4OtMo+7xD6AiB7et4jAyYU5DntpDHET+ntCSAAjZDXmWkVoxPZ4qUdTg=="},
    {"0.1.1.0", kA64,
     "MEUCIAq/ddaKp4Wqj6UOfw2hu9CFtm2ohF23dIIjVTF/eWeRAiEA320GiBy80WGAjetiOPeqyCIVV+RHu/"
     "QeCTBnlHhry+0="},
    {"0.1.1", kA64,
     "MEUCIHpX6a7JeYTBIZ/"
     "Ppw+FvHWUqDjAgSyvOv1UeYgFDEjdAiEAq3c9cDZM8Yqww7zEkUtdSYEOC32j+bZbf+UHhnRivpY="},
    {"0.1.01", kA64,
     "MEUCIDTjyEscPOKrgcnf8TpjV6YZG2RsP/sEG6XG+Yxn02daAiEA9BYqRHxY/"
     "VpFg8wlQk1nEQBkXwwmJ2vgE1RWwuKIbEo="},
    {"1", kA64,
     "MEQCIBTjletlW9Fb6qIG972fS9fh9rutd32ZQWr6F16XRPBJAiADQSgOvjuDhXmDvLPSNJNMbzvUkbYtODgMK9GMvaIfH"
     "w=="},
    {"0.1.2", kShaB,
     "MEUCIQCJ6C0fkk2ztYW24rC5HqRdJqobllSY4Uoi7ctiiZdFSAIgdwL4m/"
     "eJs59udyoQ3YVcDrWhweYTjk+b+BzHov3X9nc="},
    {"0.1.1", kShaB,
     "MEQCIFPET2t7Cw4RhlqaJrbMefxCZuNFV5gpP0r3hahMZq6aAiBNCsj3hN6y39LSl/MxL5rFxw/MxKPskFSYb/"
     "knvAQI9A=="},
    {"0.1.2", kShaOther,
     "MEUCIQD5IOHcxQEMSgeWG7qjczAbbKdvmQO6bOgpHB0qRyeMUgIgGLd4S3rZ59hvZoTc6YHIdS9I+"
     "KmjYyBEKBelPCqRcMc="},
    {"0.2.0", kShaStandIn,
     "MEUCIERBUeXZhekYzar8yd912KddWoF76A//iSFii2/"
     "6irDMAiEAtWvXqERacd2kpZg5iX9C3BBb9vvQpB9ZX3sHzyMqe8w="},
};

} // namespace

std::string testSignature(std::string_view version, std::string_view sha256) {
    const std::string lower = asciiLower(sha256);
    for (const SignedPair& pair : kSigned) {
        if (pair.version == version && pair.sha256 == lower)
            return std::string(pair.signature);
    }
    ADD_FAILURE() << "no test signature for " << version << " " << sha256;
    return {};
}

std::string signedManifest(std::string_view version, std::string_view url, std::string_view sha256,
                           std::string_view notes) {
    std::string out;
    JsonObject(out)
        .member("notes", notes)
        .member("sha256", sha256)
        .member("signature", testSignature(version, sha256))
        .member("url", url)
        .member("version", version);
    return out;
}

} // namespace hubora::test
