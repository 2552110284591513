'use strict';
const assert = require('node:assert');
const test = require('node:test');
const { Session, near } = require('./support/session');
const screens = require('./support/screens');

test('a tile opens the colouring screen and a tap fills a region with the selected colour', async (t) => {
  const session = await Session.open();
  t.after(() => session.close());
  await session.goto();
  await session.waitFor('the library', (picture) => screens.libraryDrawn(session, picture));

  await session.tap(...session.place(...screens.firstTile.centre));
  const colouring = await session.waitFor('the colouring screen',
    (picture) => screens.paletteShown(session, picture));
  await session.shot('colouring');
  const selected = colouring.at(...session.place(...screens.firstSwatch));

  // The hint brings a region of the selected colour into view, hatched.
  await session.tap(...session.place(...screens.hintButton));
  let target = null;
  await session.waitFor('a hatched region near the centre', (picture) => {
    target = screens.hatchNearCentre(session, picture);
    return target !== null;
  });
  await session.page.waitForTimeout(1000);
  const hinted = await session.shot();
  target = screens.hatchNearCentre(session, hinted) ?? target;

  await session.tap(...target);
  const filled = await session.waitFor('the region filled',
    (picture) => near(picture.at(...target), selected));
  await session.shot('colouring-filled');
  assert.ok(near(filled.at(...target), selected),
    `the tapped pixel is ${filled.at(...target)}, the colour ${selected}`);
});
