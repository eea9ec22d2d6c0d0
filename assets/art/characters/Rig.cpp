// The character rig: skeleton, projection and cut-out drawing.
#include "assets/art/characters/Rig.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "assets/art/characters/Props.h"

namespace rig {
namespace {

using namespace palette;

// ---------------------------------------------------------------------------------------------
// Rotations. Matrices map local (x left, y up, z forward) to their parent space; columns are the
// images of the three axes. World space stores (X, H, D) in (x, y, z).

struct Mat {
  V3 c[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
V3 Apply(const Mat& m, V3 p) { return m.c[0] * p.x + m.c[1] * p.y + m.c[2] * p.z; }
V3 ApplyT(const Mat& m, V3 p) { return {Dot(m.c[0], p), Dot(m.c[1], p), Dot(m.c[2], p)}; }
Mat Mul(const Mat& a, const Mat& b) {
  Mat r;
  for (int i = 0; i < 3; ++i) r.c[i] = Apply(a, b.c[i]);
  return r;
}
Mat Yaw(double deg) {
  double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  Mat m;
  m.c[0] = {c, 0, -s};
  m.c[2] = {s, 0, c};
  return m;
}
Mat Pitch(double deg) {  // forward bend: up turns towards forward
  double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  Mat m;
  m.c[1] = {0, c, s};
  m.c[2] = {0, -s, c};
  return m;
}
Mat Roll(double deg) {  // bend to the left: up turns towards left
  double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  Mat m;
  m.c[0] = {c, -s, 0};
  m.c[1] = {s, c, 0};
  return m;
}

// Heads are seen from a lower camera than bodies, so that faces look at the player: points round
// the head's centre are tipped away from the viewer by this angle before they are projected.
constexpr double kHeadCheat = 22.0;
V3 HeadView(V3 p) {
  double c = std::cos(Rad(kHeadCheat)), s = std::sin(Rad(kHeadCheat));
  return {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
}
V3 HeadViewInv(V3 p) {
  double c = std::cos(Rad(kHeadCheat)), s = std::sin(Rad(kHeadCheat));
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

// Direction towards the camera and the light, in world space.
constexpr V3 kToCamera{0, kDepth, kHeight};
// Light in camera space: from the top-left, somewhat in front.
const V3 kLightCam = Norm({-0.5, -0.62, 0.62});

// ---------------------------------------------------------------------------------------------
// Body measurements.

struct Section {
  double h, a, b, z;  // height above the hip centre, half width, half depth, forward offset
};

struct Build {
  std::vector<Section> torso;
  double shoulderX, shoulderY;  // shoulder joints in torso space
  double upperArm, foreArm, upperR, foreR, handR;
  double hipX;  // hip joints to each side
  double thigh, shin, thighR, shinR;
  double headR, neck;
  double heelR, toeR, toeLen, heelLen;
  Tone coat, sleeve, legs, shoe, skin, hair;
};

const Tone kSkin{kSkinLight, kSkinBase, kSkinShade};

Build MakeBuild(Who who) {
  Build b;
  b.upperArm = 9.6;
  b.foreArm = 9.0;
  b.hipX = 4.3;
  b.thigh = 11.0;
  b.shin = 10.6;
  b.neck = 2.0;
  b.heelLen = 1.2;
  b.toeLen = 5.6;
  b.skin = kSkin;
  if (who == Who::kBanker) {
    b.torso = {{-3.0, 9.0, 6.7, 0.2},  {3.5, 10.2, 8.2, 1.4}, {9.5, 10.4, 7.8, 1.0},
               {15.5, 10.6, 6.6, 0.2}, {19.0, 10.2, 5.6, 0},  {21.2, 6.6, 4.4, -0.4}};
    b.shoulderX = 8.7;
    b.shoulderY = 18.0;
    b.upperR = 3.6;
    b.foreR = 3.2;
    b.handR = 2.9;
    b.thighR = 4.3;
    b.shinR = 3.8;
    b.headR = 12.0;
    b.heelR = 2.6;
    b.toeR = 2.9;
    b.coat = b.sleeve = b.legs = {kSuitLight, kSuitBase, kSuitShade};
    b.shoe = {kShoeLight, kShoe, kShoeShade};
    b.hair = {kHairDarkLight, kHairDark, kHairDarkShade};
  } else {
    b.torso = {{-3.2, 8.6, 6.2, 0},    {3.5, 8.7, 6.2, 0.4}, {9.5, 9.8, 6.5, 0.6},
               {15.5, 11.2, 6.4, 0.2}, {19.0, 11.2, 5.6, 0}, {21.0, 7.2, 4.4, -0.2}};
    b.shoulderX = 9.4;
    b.shoulderY = 18.0;
    b.upperR = 3.8;
    b.foreR = 3.4;
    b.handR = 3.3;
    b.thighR = 4.2;
    b.shinR = 3.9;
    b.headR = 12.8;
    b.heelR = 2.9;
    b.toeR = 3.3;
    b.coat = b.sleeve = {kHeroLight, kHeroBase, kHeroShade};
    b.legs = {kHeroPantsLight, kHeroPantsBase, kHeroPantsShade};
    b.shoe = {kHeroBootLight, kHeroBootBase, kHeroBootShade};
    b.hair = {kHeroHairLight, kHeroHair, kHeroHairShade};
  }
  return b;
}

constexpr double kAnkle = 2.9;

Section SectionAt(const std::vector<Section>& t, double h) {
  if (h <= t.front().h) return t.front();
  for (size_t i = 1; i < t.size(); ++i) {
    if (h <= t[i].h) {
      double k = (h - t[i - 1].h) / (t[i].h - t[i - 1].h);
      auto L = [k](double a, double b) { return a + (b - a) * k; };
      return {h, L(t[i - 1].a, t[i].a), L(t[i - 1].b, t[i].b), L(t[i - 1].z, t[i].z)};
    }
  }
  return t.back();
}

// ---------------------------------------------------------------------------------------------
// Parts: a silhouette path, a depth, and how to fill it.

struct Part {
  double depth = 0;
  cairo_path_t* path = nullptr;
  Tone tone;
  double shift = 2;                      // width of the shade rim
  std::function<void(cairo_t*)> fill;    // replaces the three-tone fill when set
  std::function<void(cairo_t*)> detail;  // drawn over the fill, clipped to the part
  std::function<void(cairo_t*)> over;    // drawn after the part, unclipped (props)
  bool outlined = true;                  // takes part in the silhouette pass
  bool softLine = false;                 // interior line in the part's own shade
};

struct PathDeleter {
  void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};

cairo_path_t* TakePath(cairo_t* cr) {
  cairo_path_t* p = cairo_copy_path(cr);
  cairo_new_path(cr);
  return p;
}

void CapsulePath(cairo_t* cr, Pt a, Pt b, double ra, double rb) {
  double dx = b.x - a.x, dy = b.y - a.y, L = std::hypot(dx, dy);
  if (L <= std::fabs(ra - rb) + 0.05) {
    if (ra >= rb)
      cairo_arc(cr, a.x, a.y, ra, 0, 2 * kPi);
    else
      cairo_arc(cr, b.x, b.y, rb, 0, 2 * kPi);
    cairo_close_path(cr);
    return;
  }
  double ang = std::atan2(dy, dx);
  double phi = std::asin((ra - rb) / L);
  double side = kPi / 2 + phi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, rb, ang - side, ang + side);
  cairo_arc(cr, a.x, a.y, ra, ang + side, ang + 2 * kPi - side);
  cairo_close_path(cr);
}

void PolyPath(cairo_t* cr, const std::vector<Pt>& p) {
  if (p.empty()) return;
  // Rounded polygon: corners cut by quadratic curves through the midpoints of the edges.
  size_t n = p.size();
  auto mid = [&](size_t i) {
    Pt a = p[i % n], b = p[(i + 1) % n];
    return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2};
  };
  Pt m0 = mid(n - 1);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, m0.x, m0.y);
  for (size_t i = 0; i < n; ++i) {
    Pt c = p[i], m = mid(i);
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    cairo_curve_to(cr, x0 + 2.0 / 3 * (c.x - x0), y0 + 2.0 / 3 * (c.y - y0),
                   m.x + 2.0 / 3 * (c.x - m.x), m.y + 2.0 / 3 * (c.y - m.y), m.x, m.y);
  }
  cairo_close_path(cr);
}

void AppendShifted(cairo_t* cr, cairo_path_t* path, double dx, double dy) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  cairo_append_path(cr, path);
  cairo_restore(cr);
}

// Three tones: base, a shade rim on the lower right and a light rim on the upper left.
void ToonFill(cairo_t* cr, cairo_path_t* path, const Tone& t, double shift) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  SetSource(cr, t.base);
  cairo_paint(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  cairo_rectangle(cr, x1 - 50, y1 - 50, x2 - x1 + 100, y2 - y1 + 100);
  AppendShifted(cr, path, -shift * 0.55, -shift * 0.85);
  SetSource(cr, t.shade);
  cairo_fill(cr);
  cairo_rectangle(cr, x1 - 50, y1 - 50, x2 - x1 + 100, y2 - y1 + 100);
  AppendShifted(cr, path, shift * 0.5, shift * 0.55);
  SetSource(cr, t.light);
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// The posed skeleton in world space.

struct Skeleton {
  Mat root, torso, head;
  V3 ground;  // ground point under the body (with lift)
  V3 hipC;    // hip centre
  V3 shoulder[2], elbow[2], wrist[2];
  V3 hipJ[2], knee[2], ankle[2], heel[2], toe[2];
  V3 headC, neckBase;
};

V3 SolveJoint(V3 s, V3& t, double l1, double l2, V3 pole) {
  V3 d = t - s;
  double L = Len(d);
  double reach = (l1 + l2) * 0.995;
  if (L > reach) {
    double k = std::min(L / reach, 1.1);  // cartoon stretch before the limb gives up
    l1 *= k;
    l2 *= k;
    reach *= k;
    if (L > reach) {
      t = s + Norm(d) * reach;
      d = t - s;
      L = reach;
    }
  }
  V3 dir = L > 1e-6 ? d * (1 / L) : V3{0, -1, 0};
  L = std::max(L, std::fabs(l1 - l2) + 0.05);
  double a = (l1 * l1 - l2 * l2 + L * L) / (2 * L);
  double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
  V3 perp = pole - dir * Dot(pole, dir);
  if (Len(perp) < 1e-6) perp = Cross(dir, {1, 0, 0});
  return s + dir * a + Norm(perp) * h;
}

Skeleton Pose3D(const Build& b, const Pose& p) {
  Skeleton k;
  k.root = Mul(Yaw(p.yaw), Mul(Pitch(-p.fallPitch), Roll(p.fallRoll)));
  k.ground = {0, p.lift, 0};
  k.hipC = k.ground + Apply(k.root, {0, p.hip, 0});
  k.torso = Mul(k.root, Mul(Pitch(p.lean), Mul(Roll(p.roll), Yaw(p.twist))));
  k.head = Mul(k.torso, Mul(Yaw(p.headYaw), Mul(Pitch(p.headPitch), Roll(p.headRoll))));
  double top = b.torso.back().h;
  k.neckBase = k.hipC + Apply(k.torso, {0, top - 1.5, 0});
  k.headC = k.neckBase + Apply(k.torso, {0, b.neck, 0}) + Apply(k.head, {0, b.headR * 0.86, 0.6});
  for (int i = 0; i < 2; ++i) {
    double sgn = i == 0 ? 1 : -1;
    k.shoulder[i] = k.hipC + Apply(k.torso, {sgn * b.shoulderX, b.shoulderY, 0});
    V3 h = p.hand[i];
    V3 target = k.shoulder[i] + Apply(k.torso, h);
    double eo = p.elbowOut[i];
    V3 pole = Apply(k.torso, {sgn * (0.7 + 2.5 * eo), -0.3 + 0.3 * eo, -1.0 + 1.0 * eo});
    k.elbow[i] = SolveJoint(k.shoulder[i], target, b.upperArm, b.foreArm, pole);
    k.wrist[i] = target;

    k.hipJ[i] = k.hipC + Apply(k.root, {sgn * b.hipX, -1.5, 0});
    V3 f = p.foot[i];
    V3 ank = k.ground + Apply(k.root, {f.x, f.y + kAnkle, f.z});
    V3 kneePole = Apply(k.root, {sgn * 0.25, 0, 1});
    k.knee[i] = SolveJoint(k.hipJ[i], ank, b.thigh, b.shin, kneePole);
    k.ankle[i] = ank;
    // Shoe: heel and toe centres, the foot turned up about the toe by the heel raise.
    double hr = Rad(p.heel[i]);
    V3 toeL = {f.x, f.y + b.toeR, f.z + b.toeLen};
    V3 heelL = toeL + V3{0, std::sin(hr) * (b.toeLen + b.heelLen) + (b.heelR - b.toeR),
                         -std::cos(hr) * (b.toeLen + b.heelLen)};
    k.toe[i] = k.ground + Apply(k.root, toeL);
    k.heel[i] = k.ground + Apply(k.root, heelL);
  }
  return k;
}

double DepthOf(V3 w) { return Dot(w, kToCamera); }

// ---------------------------------------------------------------------------------------------
// Head texture: the head's surface in its own unit-sphere coordinates.

double Sq(double v) { return v * v; }
double Smooth(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Returns a material id: 0 skin, 1 hair, 2 flat colour in `flat`.
// `faceAz` slides the face round the head towards the camera, so that a face in profile still
// shows its near eye; `camAz` is the azimuth of the camera seen from the head.
int HeadTexture(V3 q, Who who, const Pose& p, const Look& look, double faceAz, double camAz,
                Rgb& flat) {
  double az = std::atan2(q.x, q.z);  // 0 at the face, + to the character's left
  double el = std::asin(std::clamp(q.y, -1.0, 1.0));
  bool front = q.z > 0;
  // Hair.
  if (who == Who::kBanker) {
    double line = 0.08 + (front ? 0.42 : 0.6) * q.z;
    if (front) line += 0.1 * Smooth(-0.6, 0.4, az) - 0.06;  // a side parting swept to the right
    if (q.y > line) {
      if (std::fabs(q.x - 0.32) < 0.035 && q.y > 0.5 && q.z > -0.2) {
        flat = kHairDarkShade;
        return 2;
      }
      return 1;
    }
    if (std::fabs(q.x) > 0.8 && Sq((q.z + 0.2) / 0.16) + Sq((q.y - 0.02) / 0.16) < 1)
      return 1;  // sideburns
  } else {
    double line = -0.02 + 0.5 * q.z;
    // A spiky fringe over the face that calms to a plain hairline round the sides.
    if (front) line += (0.09 * std::fabs(std::sin(az * 8.0)) - 0.02) * Smooth(0.15, 0.55, q.z);
    // Seen side-on the fringe is swept up off the brow on the face's side.
    if (front)
      line += 0.12 * Smooth(0.8, 1.4, std::fabs(camAz)) * Smooth(0.1, 0.5, q.z) *
              Smooth(0.2, 0.6, std::fabs(q.x));
    // Behind, the hair ends higher in a row of pointed locks over the bare nape.
    double behind = Smooth(0.1, 0.55, -q.z);
    line += behind * (0.27 - 0.24 * (1 - std::fabs(std::sin(az * 5.0))));
    if (q.y > line) {
      if (behind > 0) {
        // A whorl at the crown, and the partings between the locks running up from the nape.
        const V3 crown{0, 0.6, -0.8}, across{0, 0.8, 0.6};
        double u = q.x, v = Dot(q, across);
        double rho = std::hypot(u, v);
        if (Dot(q, crown) > 0.8 && rho > 0.04) {
          double s = (std::atan2(v, u) + rho * 9.0) / kPi;
          if (s - std::floor(s) < 0.3) {
            flat = kHeroHairShade;
            return 2;
          }
        } else if (q.y < 0.3 && std::fabs(std::cos(az * 5.0)) < 0.2 * behind) {
          flat = kHeroHairShade;
          return 2;
        }
      }
      return 1;
    }
    if (std::fabs(q.x) > 0.8 && Sq((q.z + 0.18) / 0.18) + Sq((q.y + 0.02) / 0.2) < 1) return 1;
  }
  if (q.z < -0.2) return 0;

  // Face features, in (az, el) around the face.
  double rawAz = az;
  az = std::remainder(az - faceAz, 2 * kPi);
  if (std::fabs(az) > 1.2) return 0;
  double eyeEl = who == Who::kRuvo ? 0.1 : 0.1;
  double eyeAz = who == Who::kRuvo ? 0.4 : 0.38;
  for (int side = -1; side <= 1; side += 2) {
    // An eye turned more than about 66 degrees from the camera is not drawn.
    if (std::fabs(std::remainder(side * eyeAz + faceAz - camAz, 2 * kPi)) > 1.15) continue;
    double ex = az - side * eyeAz, ey = el - eyeEl;
    // Brows.
    double browY = 0.2 + p.brows * 0.08 + (who == Who::kRuvo ? 0.01 : 0);
    double slant = (who == Who::kRuvo ? -0.35 : 0.1) - p.brows * 0.4;
    if (look.eyes == Eyes::kAngry) slant = -0.7;
    double by = ey - browY - slant * (ex * side);
    double bw = who == Who::kRuvo ? 0.05 : 0.035;
    if (std::fabs(ex) < 0.13 && std::fabs(by) < bw) {
      flat = who == Who::kRuvo ? kHeroHairShade : kHairDark;
      return 2;
    }
    if (look.glassesOn) {
      double r = std::hypot(ex / 0.15, ey / 0.14);
      if (r > 0.85 && r < 1.12) {
        flat = kOutline;
        return 2;
      }
      if (std::fabs(az) < eyeAz - 0.13 && std::fabs(ey - 0.02) < 0.025) {
        flat = kOutline;
        return 2;
      }
    }
    double gx = ex + p.gazeX * 0.035 * side * side, gy = ey - p.gazeY * 0.04;
    switch (look.eyes) {
      case Eyes::kOpen:
      case Eyes::kAngry: {
        double rv = (who == Who::kRuvo ? 0.2 : 0.17) * std::max(p.eyesOpen, 0.0);
        double rh = who == Who::kRuvo ? 0.125 : 0.11;
        if (look.eyes == Eyes::kAngry && ey > 0.05 - 0.3 * ex * side) break;
        if (rv < 0.035) {
          if (std::fabs(ex) < rh * 1.1 && std::fabs(ey + 0.02 - 1.2 * ex * ex) < 0.03) {
            flat = kEye;
            return 2;
          }
          break;
        }
        if (Sq(ex / rh) + Sq(ey / rv) < 1) {
          flat = (Sq((gx + 0.035) / 0.045) + Sq((gy - rv * 0.4) / 0.06) < 1) ? kEyeWhite : kEye;
          return 2;
        }
        break;
      }
      case Eyes::kWide: {  // a big pupil with a glint, so that they read as eyes, not glasses
        if (Sq(ex / 0.115) + Sq(ey / 0.155) < 1) {
          bool glint = Sq((gx + 0.022) / 0.024) + Sq((gy - 0.03) / 0.03) < 1;
          flat = !glint && Sq(gx / 0.068) + Sq(gy / 0.09) < 1 ? kEye : kEyeWhite;
          return 2;
        }
        if (Sq(ex / 0.132) + Sq(ey / 0.172) < 1) {
          flat = kEye;
          return 2;
        }
        break;
      }
      case Eyes::kClosed:
      case Eyes::kSquint:
        if (std::fabs(ex) < 0.1 &&
            std::fabs(ey + 0.01 - (look.eyes == Eyes::kClosed ? 2.5 : 0) * ex * ex) < 0.028) {
          flat = kEye;
          return 2;
        }
        break;
      case Eyes::kHappy:
        if (std::fabs(ex) < 0.1 && std::fabs(ey + 0.03 + 3.0 * ex * ex - 0.04) < 0.03) {
          flat = kEye;
          return 2;
        }
        break;
      case Eyes::kDizzy:
        if (std::fabs(ex) < 0.09 && std::fabs(ey) < 0.11 &&
            (std::fabs(ex * 1.2 - ey) < 0.03 || std::fabs(ex * 1.2 + ey) < 0.03)) {
          flat = kEye;
          return 2;
        }
        break;
    }
    // Cheeks.
    if (Sq((rawAz - faceAz - side * 0.5) / 0.11) + Sq((el + 0.2) / 0.08) < 1) {
      flat = Mix(kSkinBase, kBlush, 0.45);
      return 3;
    }
  }
  // Moustache (bankers).
  if (who == Who::kBanker) {
    double top = -0.25 - 0.2 * az * az, bot = -0.4 + 0.9 * az * az;
    if (std::fabs(az) < 0.34 && el < top && el > bot) return 1;
  }
  // Mouth.
  double my = who == Who::kRuvo ? -0.42 : -0.52;
  double mo = p.mouthOpen;
  if (mo > 0.08) {
    double rw = 0.08 + 0.07 * mo, rh = 0.035 + 0.11 * mo;
    double cy = my - rh * 0.5;
    double d = Sq(az / rw) + Sq((el - cy) / rh);
    if (d < 1) {
      flat = (el < cy - rh * 0.35) ? kTongue : kMouth;
      return 2;
    }
  } else {
    // Seen side-on the closed mouth is a short, thicker line out towards the front of the face,
    // so that it still shows where the face is foreshortened.
    double profile = Smooth(0.8, 1.4, std::fabs(camAz));
    double w = (who == Who::kRuvo ? 0.15 : 0.11) * (1 - 0.3 * profile);
    double curve = p.smile * 1.6;
    double off = (who == Who::kRuvo ? 0.02 : 0) + (camAz < 0 ? -0.3 : 0.3) * profile;
    double mx = az - off;
    double thick = 0.026 + 0.03 * profile;
    if (std::fabs(mx) < w && std::fabs(el - my - curve * (mx * mx) + curve * w * w * 0.3) < thick) {
      flat = kMouth;
      return 2;
    }
  }
  return 0;
}

void PremulPut(uint32_t* px, double r, double g, double b, double a) {
  auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v * 255.0 + 0.5, 0.0, 255.0)); };
  *px = (c(a) << 24) | (c(r * a) << 16) | (c(g * a) << 8) | c(b * a);
}

// How far the face slides towards the camera (radians), and the camera's azimuth.
double FaceShift(const Mat& head, double& camAz) {
  V3 v = ApplyT(head, HeadViewInv(kToCamera));
  camAz = std::atan2(v.x, v.z);
  // Towards three-quarters the face slides round to meet the camera, and a little further towards a
  // profile, so that the near eye shows in front of the middle of the head; the nose slides less
  // (see AddHead), so it leaves the head's outline, and the far eye hides behind it.
  double a = std::fabs(camAz);
  double shift = std::min(a * 0.38, 0.6) * (1 + 0.25 * Smooth(0.95, 1.55, a));
  return camAz < 0 ? -shift : shift;
}

// Renders the head sphere (skin, hair, face) into the current cairo target.
void RenderHead(cairo_t* cr, Pt centre, double radius, const Mat& head, Who who, const Build& b,
                const Pose& p, const Look& look, double pixelScale) {
  double k = std::max(1.0, pixelScale);
  int n = static_cast<int>(std::ceil(radius * 2 * k)) + 4;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  double r = radius * k;
  double c0 = n / 2.0;
  const V3 sdown{0, -kHeight, kDepth};  // world direction of screen-down
  double camAz = 0, faceAz = FaceShift(head, camAz);
  const int ss = 3;
  for (int y = 0; y < n; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < n; ++x) {
      double ar = 0, ag = 0, ab = 0, aa = 0;
      for (int sy = 0; sy < ss; ++sy) {
        for (int sx = 0; sx < ss; ++sx) {
          double du = (x + (sx + 0.5) / ss - c0) / r, dv = (y + (sy + 0.5) / ss - c0) / r;
          double r2 = du * du + dv * dv;
          if (r2 > 1) continue;
          double w = std::sqrt(1 - r2);
          V3 world = V3{1, 0, 0} * du + sdown * dv + kToCamera * w;
          V3 q = ApplyT(head, HeadViewInv(world));
          Rgb flat{0, 0, 0};
          int m = HeadTexture(q, who, p, look, faceAz, camAz, flat);
          double lit = Dot({du, dv, w}, kLightCam);
          int tone = lit > 0.8 ? 0 : (lit < 0.22 ? 2 : 1);
          Rgb c;
          if (m == 0 || m == 3) {
            const Tone& t = b.skin;
            c = tone == 0 ? t.light : tone == 1 ? t.base : t.shade;
            if (m == 3) c = Mix(c, kBlush, 0.35);
          } else if (m == 1) {
            c = tone == 0 ? b.hair.light : tone == 1 ? b.hair.base : b.hair.shade;
          } else {
            c = flat;
            if (tone == 2) c = Mix(c, kOutline, 0.2);
          }
          ar += c.r;
          ag += c.g;
          ab += c.b;
          aa += 1;
        }
      }
      if (aa == 0) {
        row[x] = 0;
        continue;
      }
      PremulPut(&row[x], ar / aa, ag / aa, ab / aa, aa / (ss * ss));
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_save(cr);
  cairo_translate(cr, centre.x - c0 / k, centre.y - c0 / k);
  cairo_scale(cr, 1 / k, 1 / k);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

// ---------------------------------------------------------------------------------------------

class Drawer {
 public:
  Drawer(cairo_t* cr, const Figure& f, const View& v)
      : cr_(cr), f_(f), v_(v), b_(MakeBuild(f.who)), k_(Pose3D(b_, f.pose)) {}

  Pt P(V3 w) const {
    const Pose& p = f_.pose;
    return {v_.ox + v_.scale * (p.x + w.x),
            v_.oy + v_.scale * (p.y + w.z * kDepth - w.y * kHeight)};
  }
  double S(double len) const { return len * v_.scale; }

  void Draw();
  Pt Hand(int side) const { return P(HandCentre(side)); }
  Pt Head() const { return P(k_.headC); }

 private:
  V3 HandCentre(int i) const {
    V3 dir = Norm(k_.wrist[i] - k_.elbow[i]);
    return k_.wrist[i] + dir * (b_.handR * 0.55);
  }
  void AddCapsule(V3 a, V3 b, double ra, double rb, const Tone& t, double bias);
  void AddTorso();
  void AddPelvis();
  void AddHead();
  void AddScarf();
  void AddArms();
  double HandDepth(int i) const;
  void AddLegs();
  void AddProps();
  void TorsoDecals(cairo_t* cr);
  V3 TorsoPoint(double h, double alpha, double out = 0) const;
  bool Visible(double h, double alpha) const;
  Pt DecalPoint(double h, double alpha, double alphaIn) const;

  cairo_t* cr_;
  const Figure& f_;
  const View& v_;
  Build b_;
  Skeleton k_;
  std::vector<Part> parts_;
  std::vector<std::unique_ptr<cairo_path_t, PathDeleter>> owned_;

  cairo_path_t* Own(cairo_path_t* p) {
    owned_.emplace_back(p);
    return p;
  }
};

void Drawer::AddCapsule(V3 a, V3 b, double ra, double rb, const Tone& t, double bias) {
  CapsulePath(cr_, P(a), P(b), S(ra), S(rb));
  Part part;
  part.path = Own(TakePath(cr_));
  part.tone = t;
  part.shift = S(std::min(ra, rb) * 0.55);
  part.depth = DepthOf((a + b) * 0.5) + bias;
  parts_.push_back(std::move(part));
}

V3 Drawer::TorsoPoint(double h, double alpha, double out) const {
  Section s = SectionAt(b_.torso, h);
  V3 local{(s.a + out) * std::sin(alpha), h, s.z + (s.b + out) * std::cos(alpha)};
  return k_.hipC + Apply(k_.torso, local);
}

bool Drawer::Visible(double h, double alpha) const {
  Section s = SectionAt(b_.torso, h);
  V3 n = Apply(k_.torso, {std::sin(alpha) / s.a, 0, std::cos(alpha) / s.b});
  return Dot(n, kToCamera) > 0;
}

// A point of a surface decal; points on the hidden side slide to the silhouette edge.
Pt Drawer::DecalPoint(double h, double alpha, double alphaIn) const {
  if (!Visible(h, alpha)) {
    double lo = alphaIn, hi = alpha;
    for (int i = 0; i < 12; ++i) {
      double m = (lo + hi) / 2;
      (Visible(h, m) ? lo : hi) = m;
    }
    alpha = lo;
  }
  return P(TorsoPoint(h, alpha, 0.15));
}

void Drawer::AddTorso() {
  std::vector<Pt> pts;
  for (const Section& s : b_.torso) {
    for (int i = 0; i < 20; ++i) {
      double a = i * 2 * kPi / 20;
      V3 local{s.a * std::sin(a), s.h, s.z + s.b * std::cos(a)};
      pts.push_back(P(k_.hipC + Apply(k_.torso, local)));
    }
  }
  PolyPath(cr_, ConvexHull(pts));
  Part part;
  part.path = Own(TakePath(cr_));
  part.tone = b_.coat;
  part.shift = S(3.2);
  part.depth = DepthOf(k_.hipC + Apply(k_.torso, {0, 10, 0}));
  part.detail = [this](cairo_t* cr) { TorsoDecals(cr); };
  parts_.push_back(std::move(part));
}

void Drawer::AddPelvis() {
  std::vector<Pt> pts;
  const Section s0 = SectionAt(b_.torso, 0);
  for (double h : {-1.0, -4.5}) {
    double w = h < -2 ? 0.86 : 0.95;
    for (int i = 0; i < 16; ++i) {
      double a = i * 2 * kPi / 16;
      V3 local{s0.a * w * std::sin(a), h, s0.b * w * std::cos(a) * 0.9};
      pts.push_back(P(k_.hipC + Apply(k_.root, local)));
    }
  }
  PolyPath(cr_, ConvexHull(pts));
  Part part;
  part.path = Own(TakePath(cr_));
  part.tone = b_.legs;
  part.shift = S(2.5);
  part.depth = DepthOf(k_.hipC + Apply(k_.root, {0, -2, 0})) - 1;
  parts_.push_back(std::move(part));
}

void Drawer::TorsoDecals(cairo_t* cr) {
  auto poly = [&](std::initializer_list<std::array<double, 2>> hp, double alphaIn) {
    cairo_new_path(cr);
    bool first = true;
    for (auto& q : hp) {
      Pt t = DecalPoint(q[0], q[1], alphaIn);
      if (first)
        cairo_move_to(cr, t.x, t.y);
      else
        cairo_line_to(cr, t.x, t.y);
      first = false;
    }
    cairo_close_path(cr);
  };
  auto line = [&](double h0, double a0, double h1, double a1, double w, Rgb c, double alphaIn) {
    if (!Visible((h0 + h1) / 2, (a0 + a1) / 2)) return;
    Pt p0 = DecalPoint(h0, a0, alphaIn), p1 = DecalPoint(h1, a1, alphaIn);
    cairo_new_path(cr);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_set_line_width(cr, S(w));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, c);
    cairo_stroke(cr);
  };
  auto dot = [&](double h, double a, double r, Rgb c) {
    if (!Visible(h, a)) return;
    Pt t = DecalPoint(h, a, a);
    cairo_new_path(cr);
    cairo_arc(cr, t.x, t.y, S(r), 0, 2 * kPi);
    SetSource(cr, c);
    cairo_fill(cr);
  };
  // A band round the torso between two heights, its hidden half folded onto the silhouette.
  auto band = [&](double h0, double h1, Rgb c) {
    double best = 0, bestDot = -1e9;
    for (int i = 0; i < 16; ++i) {
      double a = i * 2 * kPi / 16;
      Section s = SectionAt(b_.torso, h0);
      double d = Dot(Apply(k_.torso, {std::sin(a) / s.a, 0, std::cos(a) / s.b}), kToCamera);
      if (d > bestDot) bestDot = d, best = a;
    }
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
      Pt t = DecalPoint(h0, best - kPi + i * 2 * kPi / 24, best);
      if (i == 0)
        cairo_move_to(cr, t.x, t.y);
      else
        cairo_line_to(cr, t.x, t.y);
    }
    for (int i = 24; i >= 0; --i) {
      Pt t = DecalPoint(h1, best - kPi + i * 2 * kPi / 24, best);
      cairo_line_to(cr, t.x, t.y);
    }
    cairo_close_path(cr);
    SetSource(cr, c);
    cairo_fill(cr);
  };
  Rgb seam = Mix(b_.coat.shade, kOutline, 0.45);
  double top = b_.torso.back().h;
  if (f_.who == Who::kBanker) {
    if (Visible(16, 0)) {
      // Shirt, tie, lapels, buttons, pocket square.
      poly({{top + 0.5, -0.62}, {top + 0.5, 0.62}, {11.5, 0.0}}, 0);
      SetSource(cr, kShirt);
      cairo_fill(cr);
      poly({{top + 0.5, -0.62}, {top + 0.5, -0.05}, {11.5, 0.0}}, 0);
      SetSource(cr, kShirtShade);
      cairo_fill(cr);
      poly({{top - 0.6, -0.09}, {top - 0.6, 0.09}, {top - 2.6, 0.06}, {top - 2.6, -0.06}}, 0);
      SetSource(cr, kTieLight);
      cairo_fill(cr);
      poly({{top - 2.4, -0.06}, {top - 2.4, 0.06}, {7.5, 0.13}, {5.8, 0.0}, {7.5, -0.13}}, 0);
      SetSource(cr, kTieBase);
      cairo_fill(cr);
      poly({{top - 2.4, -0.01}, {top - 2.4, 0.06}, {7.5, 0.13}, {5.8, 0.0}}, 0);
      SetSource(cr, kTieShade);
      cairo_fill(cr);
      line(top + 0.3, 0.66, 11.0, 0.03, 0.8, seam, 0);
      line(top + 0.3, -0.66, 11.0, -0.03, 0.8, seam, 0);
      line(11.0, 0.0, -3.0, 0.0, 0.7, seam, 0);
      dot(8.5, 0.07, 0.75, kOutline);
      dot(4.0, 0.07, 0.75, kOutline);
      poly({{16.0, 0.5}, {16.0, 0.78}, {14.3, 0.64}}, 0.64);
      SetSource(cr, kShirt);
      cairo_fill(cr);
    }
    // Collar showing at the back, and the back seam.
    if (Visible(10, kPi)) {
      poly({{top + 0.6, kPi - 0.55},
            {top + 0.6, kPi + 0.55},
            {top - 1.0, kPi + 0.45},
            {top - 1.0, kPi - 0.45}},
           kPi);
      SetSource(cr, kShirt);
      cairo_fill(cr);
      line(top - 1.2, kPi, -2.5, kPi, 0.8, seam, kPi);
    }
  } else {
    // Ruvo: zipped jacket, chest pocket, hem band.
    if (Visible(10, 0)) {
      line(top - 0.5, 0.04, -3.0, 0.04, 0.9, seam, 0);
      Pt z = DecalPoint(15.5, 0.1, 0);
      cairo_new_path(cr);
      cairo_rectangle(cr, z.x - S(0.6), z.y, S(1.3), S(2.2));
      SetSource(cr, kBrassLight);
      cairo_fill(cr);
      line(5.5, 0.35, 1.5, 0.62, 0.8, seam, 0.35);
      line(5.5, -0.35, 1.5, -0.62, 0.8, seam, -0.35);
    }
    // Hem band round the bottom of the jacket.
    band(-3.3, -1.3, Mix(b_.coat.shade, b_.coat.base, 0.35));
    if (Visible(10, kPi)) {
      // A plain back with a yoke seam across the shoulder blades: no zip, no badge.
      line(15.2, kPi - 0.95, 14.2, kPi, 0.8, seam, kPi);
      line(14.2, kPi, 15.2, kPi + 0.95, 0.8, seam, kPi);
    }
  }
}

void Drawer::AddHead() {
  Pt c = P(k_.headC);
  double r = S(b_.headR);
  // Ears.
  for (int i = 0; i < 2; ++i) {
    double sgn = i == 0 ? 1 : -1;
    // Ears sit behind the middle of the head, so that a profile shows them on the back half.
    // Seen from behind they stand out at the sides, over the hair.
    bool fromBehind = Dot(HeadView(Apply(k_.head, {0, 0, -1})), kToCamera) > 0.5;
    // In profile it sits well behind the middle, so that the face in front of it reads.
    double side = std::fabs(Dot(HeadView(Apply(k_.head, {1, 0, 0})), kToCamera));
    V3 ear =
        k_.headC + HeadView(Apply(k_.head, Norm(V3{sgn * (fromBehind ? 0.98 : 0.87 - 0.2 * side),
                                                   -0.1, -0.44 - 0.3 * side}) *
                                               b_.headR));
    V3 n = HeadView(Apply(k_.head, {sgn, 0, -0.3}));
    Pt e = P(ear);
    cairo_new_path(cr_);
    // Widest where it faces the camera, as in a profile, so that it reads as an ear there and not
    // as a pale stroke; narrow seen edge-on from the front.
    double facing = std::fabs(Dot(Norm(n), kToCamera));
    double ew = std::max(S(1.4), S(2.7) * (0.4 + 0.6 * facing)), eh = S(3.0);
    cairo_save(cr_);
    cairo_translate(cr_, e.x, e.y);
    cairo_scale(cr_, ew, eh);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr_);
    Part part;
    part.path = Own(TakePath(cr_));
    part.tone = b_.skin;
    part.shift = S(1.2);
    bool front = fromBehind || Dot(n, kToCamera) > 0.3;
    part.depth = DepthOf(k_.headC) + (front ? 0.5 : -0.5);
    if (front && !fromBehind && facing > 0.5) {
      // No pale highlight; a shaded bowl towards the face and a dark rim round the back of it.
      part.tone = {b_.skin.base, b_.skin.base, b_.skin.shade};
      double faceSide = P(k_.headC + HeadView(Apply(k_.head, {0, 0, 1}))).x - P(k_.headC).x;
      double toFace = faceSide < 0 ? -1 : 1;
      Rgb bowl = b_.skin.shade, rim = Mix(b_.skin.shade, kOutline, 0.45);
      part.detail = [e, ew, eh, toFace, bowl, rim, this](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, e.x + toFace * ew * 0.3, e.y + eh * 0.05);
        cairo_scale(cr, ew * 0.45, eh * 0.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetSource(cr, bowl);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y);
        cairo_scale(cr, ew * 0.5, eh * 0.55);
        double mid = toFace < 0 ? 0 : kPi;
        cairo_arc(cr, 0, 0, 1, mid - 1.4, mid + 1.4);
        cairo_restore(cr);
        SetSource(cr, rim);
        cairo_set_line_width(cr, S(0.9));
        cairo_stroke(cr);
      };
    }
    parts_.push_back(std::move(part));
  }
  // Ruvo's spiky crown sticks out of the head's outline.
  if (f_.who == Who::kRuvo) {
    static constexpr double kSpikes[][3] = {
        // azimuth, elevation, length
        {0.3, 0.9, 0.36},   {-0.5, 0.75, 0.34}, {1.0, 0.6, 0.34},   {1.9, 0.5, 0.36},
        {-1.6, 0.5, 0.36},  {2.8, 0.45, 0.4},   {-2.6, 0.4, 0.38},  {2.4, 0.05, 0.3},
        {-2.3, 0.0, 0.3},   {0.6, 0.35, 0.3},   {-0.2, 0.45, 0.32}, {1.45, 0.15, 0.28},
        {-1.2, 0.15, 0.28}, {3.1, 0.1, 0.3}};
    for (auto& s : kSpikes) {
      auto dirOf = [](double az, double el) {
        return V3{std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
      };
      V3 d = dirOf(s[0], s[1]);
      V3 a = dirOf(s[0] + 0.42, s[1] - 0.15), bb = dirOf(s[0] - 0.42, s[1] - 0.15);
      V3 tip = d * (1 + s[2]) + V3{0, 0.3, -0.35} * s[2];
      auto W = [&](V3 q) { return P(k_.headC + HeadView(Apply(k_.head, q * (b_.headR * 0.95)))); };
      Pt pa = W(a), pb = W(bb), pt = W(tip), pc = W(d * 0.6);
      cairo_new_sub_path(cr_);
      cairo_move_to(cr_, pa.x, pa.y);
      cairo_curve_to(cr_, (pa.x + pt.x) / 2, (pa.y + pt.y) / 2, pt.x, pt.y, pt.x, pt.y);
      cairo_curve_to(cr_, pt.x, pt.y, (pb.x + pt.x) / 2, (pb.y + pt.y) / 2, pb.x, pb.y);
      cairo_line_to(cr_, pc.x, pc.y);
      cairo_close_path(cr_);
    }
    Part part;
    part.path = Own(TakePath(cr_));
    part.tone = b_.hair;
    part.shift = S(2.0);
    part.depth = DepthOf(k_.headC) - 0.2;
    parts_.push_back(std::move(part));
  }
  // The head sphere.
  cairo_new_path(cr_);
  cairo_arc(cr_, c.x, c.y, r, 0, 2 * kPi);
  Part head;
  head.path = Own(TakePath(cr_));
  head.tone = b_.skin;
  head.depth = DepthOf(k_.headC);
  head.fill = [this, c, r](cairo_t* cr) {
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    RenderHead(cr, c, r, k_.head, f_.who, b_, f_.pose, f_.look, std::hypot(ux, uy));
  };
  parts_.push_back(std::move(head));
  // Nose: a short capsule from inside the face out past it, so that a head in profile shows it
  // beyond its outline while a face turned to the camera sees it end on, as a round button.
  // In profile it slides round less than the eyes do, so that it stands out in front of them.
  double camAz = 0, fs = FaceShift(k_.head, camAz);
  fs *= 1 - 0.65 * Smooth(0.95, 1.55, std::fabs(camAz));
  bool hero = f_.who == Who::kRuvo;
  V3 nl = Norm({std::sin(fs), hero ? -0.16 : -0.2, std::cos(fs)});
  V3 nose = k_.headC + HeadView(Apply(k_.head, nl * (b_.headR * (hero ? 1.06 : 1.08))));
  V3 bridge = k_.headC + HeadView(Apply(k_.head, (nl + V3{0, 0.06, 0}) * (b_.headR * 0.84)));
  V3 nn = HeadView(Apply(k_.head, nl));
  if (Dot(nn, kToCamera) > -0.3) {
    Pt np = P(nose), nb = P(bridge);
    double nr = S(hero ? 1.45 : 1.6);
    cairo_new_path(cr_);
    CapsulePath(cr_, nb, np, nr * 0.8, nr);
    Part part;
    part.path = Own(TakePath(cr_));
    part.tone = b_.skin;
    part.shift = S(0.9);
    part.depth = DepthOf(k_.headC) + 1;
    // Only a nose that pokes out of the head's outline gets the dark outline.
    part.outlined = std::hypot(np.x - c.x, np.y - c.y) + nr * 0.6 > r;
    part.softLine = !part.outlined;
    parts_.push_back(std::move(part));
  }
}

void Drawer::AddScarf() {
  if (f_.who != Who::kRuvo) return;
  double top = b_.torso.back().h;
  std::vector<Pt> pts;
  // Deeper at the front, where it would otherwise hide under his chin.
  for (double h : {top - 2.2, top + 1.6}) {
    double w = h > top ? 0.92 : 1.0;
    for (int i = 0; i < 18; ++i) {
      double a = i * 2 * kPi / 18;
      double drop = h < top ? 2.2 * std::max(0.0, std::cos(a)) : 0;
      V3 local{8.2 * w * std::sin(a), h - drop, -0.2 + (6.2 + 0.8 * (h < top)) * w * std::cos(a)};
      pts.push_back(P(k_.hipC + Apply(k_.torso, local)));
    }
  }
  PolyPath(cr_, ConvexHull(pts));
  Part ring;
  ring.path = Own(TakePath(cr_));
  ring.tone = {kHeroScarfLight, kHeroScarf, kHeroScarfShade};
  ring.shift = S(1.6);
  ring.depth = DepthOf(k_.neckBase) + 1.5;
  const double ringDepth = ring.depth;
  parts_.push_back(std::move(ring));
  // Two tails from the knot at the back of his neck. They hang under their own weight in world
  // space, lifted back behind him as far as `scarfLift` says, and a wave runs down them.
  const Pose& p = f_.pose;
  const V3 down{0, -1, 0};
  const V3 back = Apply(k_.torso, {0, 0, -1});
  const V3 left = Apply(k_.torso, {1, 0, 0});
  // The knot sits at the back of his right shoulder, so that from behind the tails hang over the
  // shoulder blade and not down his spine.
  V3 knot = k_.hipC + Apply(k_.torso, {-6.4, top - 0.8, -3.4});
  // Seen from the side or from behind they lie over his back; from the front it hides them.
  double torsoDepth = DepthOf(k_.hipC + Apply(k_.torso, {0, 10, 0}));
  bool overBack = Dot(back, kToCamera) > -0.35;
  for (int t = 0; t < 2; ++t) {
    std::vector<V3> line{knot + left * (t * 1.4 - 0.7)};
    const int n = 6;
    double seg = t == 0 ? 2.9 : 2.4;
    for (int i = 1; i <= n; ++i) {
      double u = i / double(n);
      // The near tail is lifted more than the far one, and both droop towards their tips, so
      // that they part and curve even when he stands still.
      double lift = std::clamp(p.scarfLift, 0.0, 1.5) * (1.3 - 0.75 * u) * (t == 0 ? 1.2 : 0.75);
      V3 d = Norm(down * (1 - 0.5 * std::min(lift, 1.0)) + back * (0.15 + lift));
      V3 across = Norm(Cross(d, left));
      double wave = std::sin(p.scarfWave * 2 * kPi - u * 3.6 + t * 1.7);
      d = Norm(d + across * (wave * (0.12 + 0.4 * u)) + left * (t == 0 ? -0.3 : -0.08));
      line.push_back(line.back() + d * seg);
    }
    std::vector<Pt> l, r;
    for (size_t i = 0; i < line.size(); ++i) {
      Pt a = P(line[std::max<size_t>(i, 1) - 1]), b = P(line[std::min(i + 1, line.size() - 1)]);
      double dx = b.x - a.x, dy = b.y - a.y, L = std::max(1e-6, std::hypot(dx, dy));
      double w = S(1.4 + 0.45 * i / double(line.size() - 1));
      Pt c = P(line[i]);
      l.push_back({c.x - dy / L * w, c.y + dx / L * w});
      r.push_back({c.x + dy / L * w, c.y - dx / L * w});
    }
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, l[0].x, l[0].y);
    for (size_t i = 1; i < l.size(); ++i) cairo_line_to(cr_, l[i].x, l[i].y);
    for (size_t i = r.size(); i-- > 0;) cairo_line_to(cr_, r[i].x, r[i].y);
    cairo_close_path(cr_);
    Part tail;
    tail.path = Own(TakePath(cr_));
    tail.tone = {kHeroScarfLight, kHeroScarf, kHeroScarfShade};
    tail.shift = S(1.0);
    tail.depth = DepthOf(line[3]) - 0.5 - t * 0.1;
    if (overBack) tail.depth = std::max(tail.depth, torsoDepth + 0.3 - t * 0.1);
    parts_.push_back(std::move(tail));
  }
  if (overBack) {
    Pt kc = P(knot);
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, kc.x, kc.y);
    cairo_scale(cr_, S(2.6), S(2.1));
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr_);
    Part k;
    k.path = Own(TakePath(cr_));
    k.tone = {kHeroScarfLight, kHeroScarf, kHeroScarfShade};
    k.shift = S(1.0);
    k.depth = std::max(ringDepth, torsoDepth) + 0.5;
    parts_.push_back(std::move(k));
  }
}

// The hand lies over its own cuff and the cuff over its sleeve, however the arm points: a hand
// that hangs lower than the elbow would otherwise sort behind its forearm and vanish.
double Drawer::HandDepth(int i) const {
  V3 dir = Norm(k_.wrist[i] - k_.elbow[i]);
  V3 cuffEnd = k_.wrist[i] - dir * 0.6;
  double fore = DepthOf((k_.elbow[i] + cuffEnd) * 0.5) + 3.2;
  return std::max(DepthOf(HandCentre(i)) + 3.5, fore + 0.04);
}

void Drawer::AddArms() {
  for (int i = 0; i < 2; ++i) {
    AddCapsule(k_.shoulder[i], k_.elbow[i], b_.upperR, b_.upperR * 0.95, b_.sleeve, 3.0);
    V3 dir = Norm(k_.wrist[i] - k_.elbow[i]);
    V3 cuffEnd = k_.wrist[i] - dir * 0.6;
    AddCapsule(k_.elbow[i], cuffEnd, b_.foreR, b_.foreR * 0.98, b_.sleeve, 3.2);
    double foreDepth = parts_.back().depth;
    // Cuff: white shirt cuff for bankers, a lighter rolled cuff for Ruvo.
    Tone cuff = f_.who == Who::kBanker ? Tone{kShirt, kShirt, kShirtShade}
                                       : Tone{kHeroLight, kHeroLight, kHeroBase};
    AddCapsule(cuffEnd - dir * 1.6, cuffEnd + dir * 0.2, b_.foreR * 1.02, b_.foreR * 0.9, cuff,
               3.3);
    parts_.back().depth = std::max(parts_.back().depth, foreDepth + 0.02);
    // A mitten a little longer than wide, pointing the way the forearm points on the screen.
    V3 hc = HandCentre(i);
    cairo_new_path(cr_);
    Pt h = P(hc), w = P(k_.wrist[i]);
    double along = std::hypot(h.x - w.x, h.y - w.y);
    double stretch = 1 + 0.14 * std::min(1.0, along / S(1.2));
    cairo_save(cr_);
    cairo_translate(cr_, h.x, h.y);
    cairo_rotate(cr_, along > 1e-6 ? std::atan2(h.y - w.y, h.x - w.x) : 0);
    cairo_scale(cr_, S(b_.handR) * stretch, S(b_.handR) * 0.94);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr_);
    Part hand;
    hand.path = Own(TakePath(cr_));
    hand.tone = b_.skin;
    hand.shift = S(1.1);
    hand.depth = HandDepth(i);
    parts_.push_back(std::move(hand));
  }
}

void Drawer::AddLegs() {
  for (int i = 0; i < 2; ++i) {
    AddCapsule(k_.hipJ[i], k_.knee[i], b_.thighR, b_.thighR * 0.95, b_.legs, 0.3);
    AddCapsule(k_.knee[i], k_.ankle[i] + V3{0, 0.6, 0}, b_.shinR, b_.shinR * 0.92, b_.legs, 0.6);
    AddCapsule(k_.heel[i], k_.toe[i], b_.heelR, b_.toeR, b_.shoe, 2.5);
  }
}

void Drawer::AddProps() {
  for (int i = 0; i < 2; ++i) {
    Prop prop = f_.look.prop[i];
    if (prop == Prop::kNone) continue;
    PropFrame fr;
    V3 hc = HandCentre(i);
    fr.hand = P(hc);
    V3 ax = Apply(k_.torso, {1, 0, 0}), ay = Apply(k_.torso, {0, 1, 0}),
       az = Apply(k_.torso, {0, 0, 1});
    auto sp = [&](V3 d) { return Pt{S(d.x), S(d.z * kDepth - d.y * kHeight)}; };
    // Small things in the hand are drawn larger than life, so that they read at the game's size.
    double big = 1;
    switch (prop) {
      case Prop::kNotes:
      case Prop::kGlasses:
      case Prop::kCup:
      case Prop::kCoin:
      case Prop::kPen:
      case Prop::kCalculator:
      case Prop::kPhone:
        big = 1.3;
        break;
      default:
        break;
    }
    fr.ax = sp(ax * big);
    fr.ay = sp(ay * big);
    fr.az = sp(az * big);
    fr.scale = v_.scale;
    fr.side = i;
    fr.angle = f_.pose.propAngle;
    fr.open = f_.pose.propOpen;
    fr.facing = Dot(az, kToCamera);
    fr.other = P(HandCentre(1 - i));
    Part part;
    part.outlined = false;
    part.depth = HandDepth(i) + 0.1 + PropDepthBias(prop, fr);
    part.fill = [prop, fr](cairo_t* cr) { DrawProp(cr, prop, fr); };
    parts_.push_back(std::move(part));
  }
}

void Drawer::Draw() {
  AddLegs();
  AddPelvis();
  AddTorso();
  AddScarf();
  AddArms();
  AddHead();
  AddProps();
  std::stable_sort(parts_.begin(), parts_.end(),
                   [](const Part& a, const Part& b) { return a.depth < b.depth; });
  const double outline = S(2.5);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  // Silhouette: every part's shape widened by the outline, in the outline colour.
  SetSource(cr_, kOutline);
  cairo_set_line_width(cr_, outline);
  for (const Part& p : parts_) {
    if (!p.outlined || !p.path) continue;
    cairo_new_path(cr_);
    cairo_append_path(cr_, p.path);
    cairo_fill_preserve(cr_);
    cairo_stroke(cr_);
  }
  // Parts back to front, each with its interior line.
  for (const Part& p : parts_) {
    if (p.path) {
      if (p.fill) {
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_append_path(cr_, p.path);
        cairo_clip(cr_);
        p.fill(cr_);
        cairo_restore(cr_);
      } else {
        ToonFill(cr_, p.path, p.tone, p.shift);
      }
      if (p.detail) {
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_append_path(cr_, p.path);
        cairo_clip(cr_);
        p.detail(cr_);
        cairo_restore(cr_);
      }
      cairo_new_path(cr_);
      cairo_append_path(cr_, p.path);
      SetSource(cr_, p.softLine ? p.tone.shade : Mix(p.tone.shade, kOutline, 0.55));
      cairo_set_line_width(cr_, S(0.9));
      cairo_stroke(cr_);
    } else if (p.fill) {
      p.fill(cr_);
    }
  }
  cairo_new_path(cr_);
}

// Screen transforms of the whole figure: squash about the ground point, spin and shrink about the
// middle of the body.
void ApplyFigureTransform(cairo_t* cr, const Pose& p, const View& v) {
  double gx = v.ox + v.scale * p.x, gy = v.oy + v.scale * p.y;
  double my = gy - v.scale * (p.lift + 30) * kHeight;
  cairo_translate(cr, gx, gy);
  cairo_scale(cr, p.sx, p.sy);
  cairo_translate(cr, -gx, -gy);
  cairo_translate(cr, gx, my);
  cairo_rotate(cr, Rad(p.spin));
  cairo_scale(cr, p.scale, p.scale);
  cairo_translate(cr, -gx, -my);
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::vector<Pt> ConvexHull(std::vector<Pt> p) {  // monotone chain
  std::sort(p.begin(), p.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Pt> h(2 * p.size());
  auto cross = [](Pt o, Pt a, Pt b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

V3 RestHand(Who who, int side) {
  double sgn = side == 0 ? 1 : -1;
  return {sgn * (who == Who::kBanker ? 2.6 : 2.2), -17.6, 0.6};
}

V3 RestFoot(int side) { return {side == 0 ? 4.4 : -4.4, 0, 0}; }

Pose StandPose(Who who, double yaw) {
  Pose p;
  p.yaw = yaw;
  p.hip = 25.0;
  // Side-on, the far foot stands a little ahead of the near one, so that the two legs part on the
  // screen instead of seeming to cross.
  double side = std::sin(Rad(yaw));  // +1 facing right, -1 facing left
  for (int i = 0; i < 2; ++i) {
    p.hand[i] = RestHand(who, i);
    p.foot[i] = RestFoot(i);
    p.foot[i].z = (i == 0 ? 1.8 : -1.8) * side;
  }
  if (who == Who::kRuvo) {
    p.smile = 0.6;
  } else {
    p.smile = 0.1;
  }
  return p;
}

void ToonShape(cairo_t* cr, const std::function<void(cairo_t*)>& build, const Tone& tone,
               double shadeShift, double outline) {
  cairo_new_path(cr);
  build(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, palette::kOutline);
  cairo_set_line_width(cr, outline);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  ToonFill(cr, path, tone, shadeShift);
  cairo_new_path(cr);
  cairo_path_destroy(path);
}

void DrawFigure(cairo_t* cr, const Figure& f, const View& v) {
  if (f.pose.alpha <= 0.002 || f.pose.scale <= 0.01) return;
  cairo_save(cr);
  bool group = f.pose.alpha < 0.999;
  if (group) cairo_push_group(cr);
  ApplyFigureTransform(cr, f.pose, v);
  Drawer d(cr, f, v);
  d.Draw();
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, f.pose.alpha);
  }
  cairo_restore(cr);
}

namespace {
Pt Transformed(const Pose& p, const View& v, Pt q) {
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  double gx = v.ox + v.scale * p.x, gy = v.oy + v.scale * p.y;
  double my = gy - v.scale * (p.lift + 30) * kHeight;
  cairo_matrix_translate(&m, gx, gy);
  cairo_matrix_scale(&m, p.sx, p.sy);
  cairo_matrix_translate(&m, -gx, -gy);
  cairo_matrix_translate(&m, gx, my);
  cairo_matrix_rotate(&m, Rad(p.spin));
  cairo_matrix_scale(&m, p.scale, p.scale);
  cairo_matrix_translate(&m, -gx, -my);
  cairo_matrix_transform_point(&m, &q.x, &q.y);
  return q;
}
}  // namespace

Pt HandPoint(const Figure& f, const View& v, int side) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  Drawer d(cr, f, v);
  Pt h = d.Hand(side);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return Transformed(f.pose, v, h);
}

double FootBottom(Who who, const Pose& p) {
  Build b = MakeBuild(who);
  Skeleton k = Pose3D(b, p);
  double low = -1e9;
  for (int i = 0; i < 2; ++i) {
    low = std::max(low, k.toe[i].z * kDepth - k.toe[i].y * kHeight + b.toeR);
    low = std::max(low, k.heel[i].z * kDepth - k.heel[i].y * kHeight + b.heelR);
  }
  return low;
}

Pt HeadPoint(const Figure& f, const View& v) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  Drawer d(cr, f, v);
  Pt h = d.Head();
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return Transformed(f.pose, v, h);
}

}  // namespace rig
