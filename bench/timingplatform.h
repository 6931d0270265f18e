#pragma once

#include "platform/qt/qtplatform.h"
#include "sample.h"

#include <memory>

namespace quendral::bench {

/// The Qt platform, whose windows time every run of their text boxes' change
/// handlers while a sample is set: the time from the change of the text to the
/// return of the handler, that is one lookup run of the main window, without
/// the text box's own work on its new text and without repainting. Everything
/// else is QtPlatform's.
class TimingPlatform : public platform::qt::QtPlatform
{
public:
    using QtPlatform::QtPlatform;

    /// The sample that receives each run's microseconds from now on; nullptr to
    /// stop timing.
    void setSample(Sample *sample) { m_clock->sample = sample; }

    std::unique_ptr<platform::Window> createWindow(const platform::WindowSettings &settings) override;

    /// Where the windows of a platform record their handlers' times.
    struct HandlerClock
    {
        Sample *sample = nullptr;
    };

private:
    std::shared_ptr<HandlerClock> m_clock = std::make_shared<HandlerClock>();
};

} // namespace quendral::bench
