'use strict';
const test = require('node:test');
const { Session } = require('./support/session');
const { libraryDrawn } = require('./support/screens');

test('the library draws its cards with their pictures, on a desktop page and a phone', async (t) => {
  for (const [name, options] of [
    ['library', {}],
    ['phone-library', { viewport: { width: 412, height: 915 }, phone: true }],
  ]) {
    await t.test(name, async () => {
      const session = await Session.open(options);
      try {
        await session.goto();
        await session.waitFor(`${name}'s first card`, (picture) => libraryDrawn(session, picture));
        await session.shot(name);
      } finally {
        await session.close();
      }
    });
  }
});
