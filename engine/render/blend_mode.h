#pragma once

namespace tb {

// How a drawn picture combines with what is under it.
enum class BlendMode { Normal, Additive, Multiply, Screen, Premultiplied };

} // namespace tb
