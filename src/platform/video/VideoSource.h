#pragma once

/// Where a video player takes its media from.
enum class VideoSource { VideoClip = 0, Url = 1 };
