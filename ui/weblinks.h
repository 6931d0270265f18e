#pragma once

#include <string>
#include <string_view>

/// The three web pages that the program opens. Each address is the scheme, a host
/// and a fixed path; nothing is ever added to it.
namespace quendral::ui::weblinks {

inline constexpr std::string_view scheme = "http://";
inline constexpr std::string_view sponsorPagePath = "/vorn.asp";
inline constexpr std::string_view updatePagePath = "/updates.html";

inline constexpr std::string_view firstSponsorHost = "www.medlex.example.com";
inline constexpr std::string_view secondSponsorHost = "www.scribecare.example.net";
inline constexpr std::string_view productHost = "www.quendral.example.com";
/// The product's host as people read it, in the update failure message.
inline constexpr std::u16string_view productHostForPeople = u"www.Quendral.example.com";

inline std::string address(std::string_view host, std::string_view path)
{
    std::string text(scheme);
    text.append(host).append(path);
    return text;
}

inline std::string firstSponsorPage()
{
    return address(firstSponsorHost, sponsorPagePath);
}

inline std::string secondSponsorPage()
{
    return address(secondSponsorHost, sponsorPagePath);
}

inline std::string updatePage()
{
    return address(productHost, updatePagePath);
}

} // namespace quendral::ui::weblinks
