'use strict';
const assert = require('node:assert');
const test = require('node:test');
const { Session, near } = require('./support/session');
const { fillOneRegion } = require('./support/colouring');
const screens = require('./support/screens');

test('a region filled is still filled after the page is reloaded', async (t) => {
  const session = await Session.open();
  t.after(() => session.close());
  await session.goto();
  await session.storageSettled();
  const copiesBefore = await session.storageCopies();
  const colour = await fillOneRegion(session);
  // The player switches away: the page is hidden, as a phone does before it closes a tab.
  await session.page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await session.storageSettled();
  assert.ok(await session.storageCopies() > copiesBefore, 'the fill was copied into IndexedDB');

  await session.page.reload();
  const { firstTile } = screens;
  const [x0, y0] = session.place(firstTile.x0, firstTile.y0);
  const [x1, y1] = session.place(firstTile.x1, firstTile.y1);
  await session.waitFor('the first card with its filled region', (picture) =>
    screens.libraryDrawn(session, picture) &&
    picture.count(x0, y0, x1, y1, (r, g, b) => near([r, g, b], colour, 40)) > 20);
  await session.shot('library-after-reload');
});

test('without storage the page says progress is not kept, and the game plays on', async (t) => {
  const session = await Session.open();
  t.after(() => session.close());
  await session.page.addInitScript(() =>
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }));
  await session.goto();
  await session.waitFor('the library', (picture) => screens.libraryDrawn(session, picture));
  const notice = await session.page.textContent('#notice');
  assert.match(notice, /does not let the game keep your progress/);
  assert.ok((await session.page.isVisible('#notice')), 'the notice is shown');
  await session.shot('storage-refused');
});
