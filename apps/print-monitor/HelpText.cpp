// HelpText: the usage, the LABEL syntax and examples of print-monitor.
#include "HelpText.h"

#include <ostream>

#include "FormatTable.h"

// Writes the whole help text to the stream the caller passes, as one chained expression: a raw
// literal, the format names, then a second raw literal. The names are asked of
// FormatTable::knownNames() at each call, the same source GuiRun's unknown-format message uses, so
// a format added to the table appears here by itself. The rest is fixed text: the extensions, the
// defaults such as the fold angle of 20, and the exit statuses (3 is GuiRun::CANCELLED) are typed
// in by hand and must be changed along with the code they describe. Nothing is flushed here, and
// the stream's state is left to the caller.
void HelpText::print(std::ostream& out) {
  // Inside a raw literal every blank, line break, quote and backslash is printed as it stands, so
  // the option columns are aligned by hand with spaces, and the backslash that ends a line in the
  // examples reaches the reader instead of joining two lines. A closing parenthesis directly
  // followed by a double quote ends the literal, so the text must not contain that pair. Text
  // starts right after the opening parenthesis to avoid an empty first line. The names land
  // mid-line: if knownNames() gave "ps, hpgl", the line would read "the monitor to build: ps, hpgl
  // (default: by the", growing with each format.
  out << R"(Usage: print-monitor [OPTION]... [MODEL]

Builds a print monitor on a scene, edits it exactly as a user would, presses
"* Accept *" and writes the file. MODEL is a model file (OBJ, STL, PLY, glTF
and the other formats the Assimp library reads) with its meshes, colours,
node transforms, camera, lights (directional, point, spot and ambient, which
shade each face flat) and see-through materials. Without MODEL a small
built-in scene is printed: a cube coloured per face, a plane cutting through
it and three axes.

A face's alpha is its material's opacity times the mean alpha of its vertex
colours times its texture's mean alpha over it; a glTF counts them in its
blend mode only, and in its mask mode leaves out each face whose alpha is
below the cutoff and draws the others opaque. A see-through face (alpha below
1) hides nothing behind it: SVG and PDF draw it after the opaque faces, far
to near, with its alpha, as a z-buffer render with blending shows it.
PostScript, CGM and HPGL have no alpha: they draw it opaque, hiding what lies
behind it.

A glTF face shows its front alone unless its material is double sided: seen
from behind it is left out, as glTF viewers cull it. Other formats draw both
sides of every face.

Options:
  --format NAME         the monitor to build: )"
      << FormatTable::knownNames() << R"( (default: by the
                        extension of --output, .ps .eps .cgm .hpgl .hpg .plt
                        .pdf .svg .svgz, a .svgz compressed; PostScript
                        otherwise)
  --set LABEL=VALUE     change the element LABEL, then report the edit:
                          text field  the VALUE is typed in
                          choice      the entry whose text is VALUE is chosen
                          toggle      the state whose text is VALUE is chosen
                          slider      the number VALUE, within the slider's range
  --press LABEL         press the button LABEL (or the fold toggle of a column).
                        "* Accept *" writes the file and hides the monitor,
                        "* Cancel *" hides it; a later --set or --press shows
                        the monitor again first, and showing it shows every
                        item from the settings again
  --output FILE         the file to write (default: the monitor's own file
                        name: myFile.ps, .cgm, .hpgl, .pdf or .svg); - is
                        standard output, and what the run tells goes to
                        standard error then. A regular file is replaced only
                        once the whole drawing is written, keeping its
                        permissions; a FIFO or a device is written as it is.
                        The MODEL itself is never written
  --presentation P      folded, unfolded or flat, applied before the edits
  --paper SHEET         the sheet the drawing is printed on: A0 to A5, Letter,
                        Legal, Tabloid (ANSI B), or WIDTHxHEIGHT in mm
                        (200x300); the sheet as fed, which Orientation does
                        not turn
  --margins M           the margins in mm: M on every side, or X,Y for left
                        and right, bottom and top
  --fit                 the drawing fills the sheet within the margins (as
                        without --scale)
  --scale RATIO         the drawing at a fixed scale, paper to model: 1:1,
                        1:2, 2:1 or a number, centred on the sheet; needs the
                        model's unit. A perspective view has this scale in the
                        plane through the centre of the model facing the
                        camera: nearer parts come out larger
  --model-unit UNIT     mm, cm, m or in: the unit of the model's coordinates,
                        for --scale (glTF says metres; other formats say none)
                        The page options set the drawing size, start position
                        (and Width, Height, Pos X, Pos Y follow) as one step
                        among the --set and --press steps, where the last of
                        them stands; what they do not give stays as it is
  --view SIDE           front, back, left, right, top, bottom or iso (the
                        default): the side the scene is seen from, by a
                        perspective camera that takes in all of it. A MODEL
                        with a camera of its own is seen through that camera
                        and --view is ignored (a note tells so)
  --fold-angle DEGREES  HPGL: of the faces' sides, draw outlines, silhouettes,
                        sides between colours and folds sharper than this
                        (default 20; 0 draws every side)
  --hidden-dashed       draw the hidden parts of lines (and, in HPGL, of the
                        faces' sides) dashed, as engineering drawings do
  --hidden-pen N        the pen of the pen table the hidden lines take
  --pen-down-speed MM_S the plotter's speeds for the plot time that the run
  --pen-up-speed MM_S   tells after writing an HPGL file, with the pen's
  --pen-change-time S   lengths down and up, lifts and pen changes (defaults
  --pen-lift-time S     400 and 800 mm/s, 0.2 s a pen change and a lift)
  --list                print every element that --set and --press can reach,
                        window by window, as it shows after the steps; the
                        run presses no "* Accept *" of its own
  --settings FILE       make the settings of FILE, LABEL=VALUE lines as
                        --save-settings writes them, each as a --set, here
                        among the steps
  --save-settings FILE  at the end of the run (in the window: when it closes)
                        write the monitor's settings to FILE as LABEL=VALUE
                        lines, a column's item as COLUMN/LABEL, the file name
                        left out
  --show-settings       after the edits (and the write), print every setting
                        of the action and its output, lengths in millimetres
  --gui                 open the monitor in a window instead, on the display:
                        edit it there; "* Accept *" writes the file and tells
                        where it went (when it cannot, the window stays open
                        and says why), "* Cancel *" or closing the window
                        writes nothing. --set, --press, --presentation and
                        --output are applied before the window opens. This is
                        the default when a display is there (DISPLAY,
                        WAYLAND_DISPLAY, or a QT_QPA_PLATFORM with a screen)
                        and no --set, --press, --list or --show-settings is
                        given
  --batch               never open a window, whatever the display
  --screenshot FILE     open the window, save a PNG picture of it and of the
                        editor windows open (--press) to FILE and exit
                        without writing a drawing; needs no display
  --preview FILE        save the preview of the page, drawn as the file would
                        hold it (pens, grey levels, palette, hidden lines), as
                        a PNG of 100 dots per inch to FILE, after the edits,
                        without writing a drawing; needs no display
  --help                print this text

--set and --press run in the order given; then "* Accept *" is pressed, which
writes the file. A run whose last step presses "* Accept *" or "* Cancel *"
does not press "* Accept *" again at the end. An option's value can also be
given as --option=VALUE.

LABEL is an element's label without its trailing " :", in any case, blanks
around it ignored: "Width" names "Width :", "line joins" names "Line Joins :".
The monitor's window is searched first, then every other open window (an
editor window opened with --press). Elements in a folded column are reached
by opening the column, as a user would; it stays open for the later steps,
so a field keeps the text typed into it until a change of Unit shows the
settings again, and print-monitor folds it at the end of the run.
A label found in several open windows names the element of the newest window
(an editor window just opened with --press). When a label names more than one
element of one window, pick one with
  COLUMN/LABEL   the element in the column of that name (the name on its fold
                 toggle) or in the window of that title
  LABEL#N        the N-th element of that label, top to bottom, the monitor's
                 window first
Elements outside a foldable column (Unit, Orientation, Pen Description,
Priority, and all of them with --presentation flat) have no column name; for
them COLUMN is the window's title.

Examples:
  print-monitor --format hpgl --set Unit=Inchs --set Width=8 --output page.hpgl
  print-monitor --format cgm --set Version=3 --set "Text mode=Clear text"
  print-monitor --press "Pen Description" --set "Pen Number=3" \
                --set "Current Pen&Color=2" --set Width=0.5
  print-monitor --set "Line Joins=Rounded" --set "Nominal width=0.5"
  print-monitor --press "Border/Color Editor"
  print-monitor --press "Color Editor#2"        (the background's button)
  print-monitor --list
  print-monitor --set Orientation=Landscape --show-settings
  print-monitor --paper A4 --margins 15 --set Orientation=Landscape
  print-monitor part.gltf --paper A3 --scale 1:1 --view front

On success one line tells the file written, its format and its size in
bytes, for each press of "* Accept *". Any error is told on stderr and stops
the run, and no file is written after it: exit status 1 for an edit or a
write that failed, 2 for a mistake in the command line or a model that cannot
be read, or for --gui without a display to open the window on; 3 when the
window was cancelled or closed without writing the file.
After a failed edit --list and --show-settings are still printed, showing
what the refusal left.
)";
}
