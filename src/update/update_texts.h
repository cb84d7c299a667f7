#pragma once
// The failure texts of the updater, shown by the page as they are.

#include <string_view>

namespace hubora::update_text {

inline constexpr std::string_view kNetwork = "네트워크 오류: ";
inline constexpr std::string_view kParse = "응답 파싱 실패: ";
inline constexpr std::string_view kManifest = "매니페스트 형식 오류";
inline constexpr std::string_view kSignature = "매니페스트 서명 오류";
inline constexpr std::string_view kUpToDate = "이미 최신 버전입니다";
inline constexpr std::string_view kExecutablePath = "실행 경로 확인 실패";
inline constexpr std::string_view kScriptPath = "경로 오류";
inline constexpr std::string_view kDownload = "다운로드 실패: ";
inline constexpr std::string_view kBadDownload = "다운로드한 파일이 올바르지 않습니다";
inline constexpr std::string_view kStart = "업데이트 실행 실패: ";
inline constexpr std::string_view kBusy = "업데이트가 이미 진행 중입니다";

// The tray's balloons.
inline constexpr std::string_view kTrayChecking = "업데이트를 확인하는 중입니다…";
inline constexpr std::string_view kTrayCurrent = "최신 버전입니다";
inline constexpr std::string_view kTrayCheckFailed = "업데이트를 확인하지 못했습니다. ";
inline constexpr std::string_view kTrayNewVersion = "새 버전 ";
inline constexpr std::string_view kTrayInstallHint =
    "클릭하면 설치합니다. 시작 페이지의 에이전트 탭에서도 설치할 수 있습니다.";
inline constexpr std::string_view kTrayInstalling =
    "을(를) 설치합니다. Hubora가 곧 다시 시작됩니다.";
inline constexpr std::string_view kTrayInstallFailed = "업데이트하지 못했습니다. ";

} // namespace hubora::update_text
