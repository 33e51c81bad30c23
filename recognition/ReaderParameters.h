#pragma once

// The reader's tunable numbers, each defined once: the readers, the program,
// markvell-batch and the benchmark's floor measurement all take them from here. They
// were measured on simulated scans of the printed sheet; change them only with the
// benchmark's figures before and after.

namespace markvell {

// A local threshold: a pixel is compared with the mean of its blockSize x blockSize
// neighbourhood less offset grey levels (cv::adaptiveThreshold, mean method).
struct LocalThreshold
{
    int blockSize = 75;
    double offset = 25;
};

// Telling ink from paper where the sheet is located: the orientation marker and the
// printed border. Ink is 25 grey levels darker than its surroundings.
struct LocationParameters
{
    LocalThreshold ink{75, 25};
    // Marker area bounds as fractions of the image area, both exclusive: 560 and about
    // 9161 square pixels at the normalised frame's 1653 x 2338.
    double markerAreaLowerRatio = 0.00014490076109124764;
    double markerAreaUpperRatio = 0.0023703703703703703;
    double markerCornerTolerance = 0.05; // of the contour's length, for the three corners
    // The marker's bounding rectangle is at most this much longer than wide, either way up.
    // The printed marker's is 1.15, 2.4 on a page stored squeezed to landscape
    // proportions; a word of the title band blurred into one blob at 150 dpi can come out
    // three-cornered and marker-sized, but then it is 4 times longer than high or more
    // (a blob of marker area and a word's height is at least 3.6).
    double markerMostElongation = 3.0;
    // Changes between ink and paper along a row, per pixel, beyond which the specks too
    // small to be the marker are cleared before its search: speed only, the shapes found
    // are the same. Scans of sheets make at most 0.024, noise about 0.45.
    double markerSpeckleShare = 0.05;
    double outlineTolerance = 40; // px, when the border is simplified to a polygon
};

// The filled-bubble detector of the version box and the answer rows.
struct BubbleDetectorParameters
{
    LocalThreshold region{75, 10};
    double templateCut = 220;   // the template is black where darker than this
    int suppressionRadius = 25; // a found peak blanks the correlation this far round it
};

// The student-code reader.
struct CodeReaderParameters
{
    LocalThreshold window{75, 25};
    double templateCut = 220; // digit templates are black up to this grey level
    // A box whose best template scores below this holds no digit: written digits score
    // 0.60 to 0.82 on the example scans, empty boxes, negatives and torn pages 0 to 0.40.
    double writtenDigitFloor = 0.45;
    // A box with fewer black pixels than this after the window's threshold, inside the
    // printed box and a margin of boxInkMargin round it, holds no digit. On 46 simulated
    // scans (pen, pencil and light pencil; 150, 200 and 300 dpi; ordinary and hard
    // scanner settings) 163 empty boxes had 0 to 2, 205 written digits 365 and more (a
    // light-pencil 1 on a hard scan; most digits over 1000).
    int emptyBoxInk = 40;
    int boxInkMargin = 8;
};

// Finding the handwriting of a code box (recognition/CodeDigitInk).
struct CodeDigitInkParameters
{
    // How far past the printed box a digit's strokes are looked for: the boxes are 30 px
    // apart, the name line starts just below them, and the border's line ends 17 px
    // above them (a stroke that reaches it is cut there).
    int reachSideways = 24;
    int reachUp = 16;
    int reachDown = 12;
    // A stroke is ink from this share of the box's darkest ink, and at least leastInk
    // grey levels under the paper: the guide print of a grey scan lies 20 to 35 under it.
    double inkShare = 0.4;
    double leastInk = 45;
    // A stroke counts for the box when this share of it lies in the printed box (or
    // within boxSlack of it); pieces of the neighbours' digits and of the name lie
    // outside.
    double inBoxShare = 0.35;
    int boxSlack = 3;
    int leastPiece = 8; // px; smaller pieces are specks
    // A piece lying mostly outside the box still belongs to the digit when it comes within
    // this many px of the box's other strokes.
    int joinReach = 8;
    int emptyInk = 40; // px of ink below which the box holds no digit
    // Crowded: two groups of ink side by side with a clear gap between them, each at
    // least this share of the box's height tall...
    double groupShare = 0.35;
    int groupGap = 3;
    // ...or ink somewhere thicker than this (px across), as a scribble filled in is (23
    // px on the simulated ones): written digits are 2 to 7 px wide, up to 16 where a
    // thick pen turns back sharply (the flag of a 1, the end of a 2).
    double widestStroke = 18.0;
};
// The strokes of a code box, the code's second opinion (recognition/CodeStrokes).
struct CodeStrokeParameters
{
    // Each segment is sampled along most of its length, short of the corners where the
    // next segment's stroke lands: a written stroke runs from dot to dot, a slip of the
    // pen along part of it covers only a share. At each sample the darkest pixel within
    // this many px either side of the segment's line counts. Written strokes land up to
    // 5 px off their dots and bow by up to 2.5 px; the next parallel segment is 40 px away.
    int searchReach = 8;
    double sampledFrom = 0.12;
    double sampledTo = 0.88;
    // A sheet whose strongest strokes are less than this many grey levels under the
    // paper has nothing written to scale by.
    double leastContrast = 20;
    // Of a segment's sampled length, the share inked: below strokeEmptyBelow it holds no
    // stroke, from strokeInkedFrom it holds one, and in between it is a close call. On
    // 400 simulated sheets (pen, pencil and light pencil, ordinary and hard scans)
    // written segments measured 0.94 and more, unwritten ones 0.13 at most; a slip of the
    // pen along 35 to 40 % of a segment, 0.55 to 0.65.
    float strokeEmptyBelow = 0.35f;
    float strokeInkedFrom = 0.8f;
};

// How sure the reader must be before a bubble counts as filled, and (for the code,
// which has no threshold of its own) where a digit becomes a close call worth review.
struct Sensitivities
{
    // The version box's default sits in the gap between empty version rings (up to about
    // 0.67) and filled ones (from about 0.89), as near its middle as 0.85 allows: a
    // missed version loses the whole sheet.
    double version = 0.85;
    double answer = 0.8;
    double code = 0.9;
};

// Whether a straightened sheet is where the frame expects it: its marker in place and
// its border along the reference rectangle. A scan that straightened passes; a photo
// that the scan's path could not place fails, and is located another way.
struct StraightenedCheckParameters
{
    // The marker's window correlated with the printed triangle (normalised): at least this.
    double markerLeast = 0.35;
    int markerReach = 12; // px the marker may lie off its place, either way
    // The share of the reference rectangle along which the border's stroke is dark: at least this.
    double borderLeast = 0.8;
    int borderReach = 6;      // px off the stroke's middle, either way, where it may lie
    double borderDarker = 60; // grey levels under the paper beside it that make the stroke dark
    int borderStep = 4;       // px between the places sampled along each side
};

// Finding the sheet in a photo the scan's path could not place.
struct PhotoLocationParameters
{
    int workingSide = 1600;      // px: the photo is searched at this longest side
    double closingShare = 0.012; // the grey closing's size, a share of the working side
    double inkMargin = 25;       // grey levels under the closing that make print
    int candidates = 12;         // the largest shapes of print tried as the border
    double markerLeast = 0.5;    // the marker's correlation that tells the corner order
    // px of the frame the marker is looked for either way of its place: a page bent by
    // 12 mm bows its border's middle, where the marker is, some 30 px off the corners' plane.
    int markerReach = 40;
    int refineReach = 24;   // px of the frame either side of a border edge searched
    int refineSamples = 24; // places along each side where its edge is measured
    // A photo whose border's stroke the blur spreads over more than this (a Gaussian's
    // sigma, frame px) is too blurred to read.
    double blurredSpread = 3;
    // A photo blurred by more than this whose rings or border are not found in place is
    // told to be blurred: most sharp photos measure under 1 px, and blur is then the
    // likely cause.
    double somewhatBlurredSpread = 1.5;
    // Where nothing is found, the photo is looked for again at this longest side, with
    // print this much under the paper (a blurred border's stroke is faint), and taken
    // only where the marker shows clearly: faint noise holds shapes of print too.
    int blurredWorkingSide = 480;
    double blurredInkMargin = 12;
    double blurredMarkerLeast = 0.75;
};

// Checking a photo's registration: every answer row's rings and the version row looked
// for where the straightened sheet should hold them.
struct RingCheckParameters
{
    int reach = 9;           // px of the frame searched either way: a sixth of the rings' pitch (51 and 57 px)
    double matchLeast = 0.4; // the correlation a row must reach to be found
    // px: a row found further off than this is read against the wrong rings (a ring's
    // stroke is 3 px, and the detector's window allows some 2 px).
    double limit = 3;
    // Rows not found that a sheet otherwise in place may have (blacked out, taped over).
    int missingAllowed = 3;
    // px: a photo whose rows its corners alone put no further off than this is taken
    // for flat, and its bend is not measured (on a flat page the bend moves the rings
    // by a few tenths of a pixel).
    double flat = 1.5;
};

// Registering a bent page: the printed border's bow and the printed rings and boxes,
// found on the sheet straightened by its corners, fitted to a smooth displacement field.
struct PageBendParameters
{
    int borderSamples = 48; // places along each side where the border's edge is found
    // px of the frame either side of the edge searched: first as far as a page raised
    // 12 mm bows it (the margin outside holds nothing but the marker, 50 px out), then,
    // on the sheet the first field straightened, no further than what is left.
    int borderReach = 44;
    int borderReachAgain = 16;
    // First the answer columns as whole blocks, their rings blurred together (so that one
    // ring's place is never taken for its neighbour's), at a quarter of the frame's scale.
    double coarseBlur = 8; // px: Gaussian sigma
    int coarseReachX = 56; // px searched either way of where the border's bow puts them
    int coarseReachY = 40;
    // px: a block further than this from where the border and the other blocks put it is
    // left out (the bend between two blocks is smooth; a row is 57 px).
    double blockDisagreement = 16;
    // Then every answer row, every code box and the version row, searched this far either
    // way of where the blocks and the row before put them: well under half the rings'
    // pitch (on 86 photos of pages bent up to 12 mm, 8 px finds what 12 px did).
    int fineReach = 8;
    int fineReachAgain = 4;  // and on the sheet the first field straightened
    double matchLeast = 0.4; // the correlation a patch must reach to count
    int nodeSpacing = 150;   // px between the field's nodes
    double stiffness = 0.01; // the weight of the field's bending against its fit
    double outlier = 2.5;    // px: places further off the fitted field are fitted again without
    bool secondPass = true;  // measured again on the sheet the first field straightened
    // px: unless the first field already puts every ring row this close to its place.
    double closeEnough = 1.0;
};

inline constexpr LocationParameters locationParameters{};
inline constexpr PageBendParameters pageBendParameters{};
inline constexpr PhotoLocationParameters photoLocationParameters{};
inline constexpr RingCheckParameters ringCheckParameters{};
inline constexpr StraightenedCheckParameters straightenedCheckParameters{};
inline constexpr BubbleDetectorParameters bubbleDetectorParameters{};
inline constexpr CodeReaderParameters codeReaderParameters{};
inline constexpr CodeStrokeParameters codeStrokeParameters{};
inline constexpr CodeDigitInkParameters codeDigitInkParameters{};
inline constexpr Sensitivities defaultSensitivities{};

} // namespace markvell
