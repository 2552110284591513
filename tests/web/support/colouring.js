// Plays the first picture of the library as far as one region: opens it, lets the hint bring a
// region of the selected colour into view, and taps it. Returns the colour it was filled with.
'use strict';
const assert = require('node:assert');
const { near } = require('./session');
const screens = require('./screens');

async function fillOneRegion(session) {
  await session.waitFor('the library', (picture) => screens.libraryDrawn(session, picture));
  await session.tap(...session.place(...screens.firstTile.centre));
  const colouring = await session.waitFor('the colouring screen',
    (picture) => screens.paletteShown(session, picture));
  await session.shot('colouring');
  const selected = colouring.at(...session.place(...screens.firstSwatch));

  await session.tap(...session.place(...screens.hintButton));
  await session.waitFor('a hatched region near the centre',
    (picture) => screens.hatchNearCentre(session, picture) !== null);
  // The hint's zoom eases in: the place to tap is taken once it has come to rest.
  const target = screens.hatchNearCentre(session, await session.waitForStill());
  assert.ok(target, 'the hinted region stays in view');

  // Filled: most of the pixels around the tap (it may land near the region's outline) take the
  // selected colour.
  const [x, y] = target;
  const filledAround = (picture) =>
    picture.count(x - 8, y - 8, x + 8, y + 8, (r, g, b) => near([r, g, b], selected)) >
    16 * 16 * picture.scale ** 2 * 0.3;
  assert.ok(!filledAround(await session.shot()), 'the region is blank before the tap');
  await session.tap(...target);
  await session.waitFor('the region filled', filledAround);
  await session.shot('colouring-filled');
  return selected;
}

module.exports = { fillOneRegion };
