// Where the game's screens put what the tests look at and press, in the 1080-wide reference
// units of Session.place, and how each screen is told apart by its pixels.
'use strict';
const { isDark, isSaturated, isWhite } = require('./session');

const firstTile = { x0: 48, y0: 740, x1: 516, y1: 1208, centre: [280, 974] };
const hintButton = [976, 84];
const firstSwatch = [80, 1794];
const paletteStrip = { y0: 1720, y1: 1870 };

// The first card of the library shows its picture: white card, dark lines on it.
function libraryDrawn(session, picture) {
  const [x0, y0] = session.place(firstTile.x0, firstTile.y0);
  const [x1, y1] = session.place(firstTile.x1, firstTile.y1);
  const area = (x1 - x0) * (y1 - y0) * picture.scale * picture.scale;
  return picture.count(x0, y0, x1, y1, isDark) > area * 0.002 &&
    picture.count(x0, y0, x1, y1, isWhite) > area * 0.4;
}

// The colouring screen's palette: a strip of saturated swatches along the bottom.
function paletteShown(session, picture) {
  const [, y0] = session.place(0, paletteStrip.y0);
  const [x1, y1] = session.place(1080, paletteStrip.y1);
  return picture.count(0, y0, x1, y1, isSaturated) > (y1 - y0) * x1 * picture.scale ** 2 * 0.1;
}

// The selected colour's regions are hatched in a light blue.
const isHatch = (r, g, b) => b > 200 && b - r > 40 && b - g > 25;

// The hatched pixel nearest the screen's centre, searched ring by ring.
function hatchNearCentre(session, picture) {
  const { width, height } = session.page.viewportSize();
  const [cx, cy] = [width / 2, height / 2];
  for (let radius = 0; radius < Math.min(width, height) / 3; radius += 4) {
    for (let step = 0; step < Math.max(1, radius); step++) {
      const angle = (2 * Math.PI * step) / Math.max(1, radius);
      const x = cx + radius * Math.cos(angle);
      const y = cy + radius * Math.sin(angle);
      if (isHatch(...picture.at(x, y))) return [x, y];
    }
  }
  return null;
}

module.exports = { firstTile, hintButton, firstSwatch, libraryDrawn, paletteShown,
  hatchNearCentre };
