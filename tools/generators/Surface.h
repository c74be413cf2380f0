#pragma once

/// What a ray of the cabin renderer hit; the shader gives each its colour and pattern.
enum class Surface {
    None,
    Carpet,
    Aisle,
    Wall,
    Window,
    WindowFrame,
    Ceiling,
    LightStrip,
    Bin,
    Bulkhead,
    Curtain,
    ExitSign,
    Fabric,
    Headrest,
    Shell,
    Console,
    Frame,
    Tray,
    Partition,
    Screen,
};
