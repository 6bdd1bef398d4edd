# What a person needs to see why a Windows job failed: the desktop as it looked (desktop.png) and the window
# that held the foreground, with its title, class and process (foreground.txt), written into the folder given.
# Each part is written even when another cannot be. -Also copies files beside them (ctest's LastTest.log), so
# that one folder holds all a job keeps: an upload of paths in two trees would keep them under their common
# ancestor, the checkout's folder doubled.
param([Parameter(Mandatory = $true)] [string] $Into, [string[]] $Also = @())

New-Item -ItemType Directory -Force -Path $Into | Out-Null
foreach ($file in $Also) {
    if (Test-Path $file) {
        Copy-Item -Path $file -Destination $Into
    } else {
        "Not there: $file" | Out-File -FilePath (Join-Path $Into 'missing.txt') -Append -Encoding utf8
    }
}

try {
    Add-Type -AssemblyName System.Windows.Forms, System.Drawing
    $screen = [System.Windows.Forms.SystemInformation]::VirtualScreen
    $picture = New-Object System.Drawing.Bitmap $screen.Width, $screen.Height
    $graphics = [System.Drawing.Graphics]::FromImage($picture)
    $graphics.CopyFromScreen($screen.Location, [System.Drawing.Point]::Empty, $screen.Size)
    $picture.Save((Join-Path $Into 'desktop.png'), [System.Drawing.Imaging.ImageFormat]::Png)
    $graphics.Dispose()
    $picture.Dispose()
} catch {
    "No picture of the desktop: $_" | Out-File -FilePath (Join-Path $Into 'desktop.txt') -Encoding utf8
}

Add-Type @'
using System;
using System.Runtime.InteropServices;
using System.Text;
public static class DesktopReport {
    [DllImport("user32.dll")] public static extern IntPtr GetForegroundWindow();
    [DllImport("user32.dll", CharSet = CharSet.Unicode)] public static extern int GetWindowText(IntPtr window, StringBuilder text, int size);
    [DllImport("user32.dll", CharSet = CharSet.Unicode)] public static extern int GetClassName(IntPtr window, StringBuilder text, int size);
    [DllImport("user32.dll")] public static extern uint GetWindowThreadProcessId(IntPtr window, out uint processId);
}
'@
$window = [DesktopReport]::GetForegroundWindow()
if ($window -eq [IntPtr]::Zero) {
    $line = 'No window holds the foreground.'
} else {
    $title = New-Object System.Text.StringBuilder 512
    $class = New-Object System.Text.StringBuilder 256
    [DesktopReport]::GetWindowText($window, $title, 512) | Out-Null
    [DesktopReport]::GetClassName($window, $class, 256) | Out-Null
    $processId = [uint32]0
    [DesktopReport]::GetWindowThreadProcessId($window, [ref] $processId) | Out-Null
    $program = (Get-Process -Id $processId -ErrorAction SilentlyContinue).Path
    $line = "The foreground window: '$title' (class $class), process $processId $program"
}
$line | Tee-Object -FilePath (Join-Path $Into 'foreground.txt')
