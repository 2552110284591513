'use strict';
const test = require('node:test');
const { Session } = require('./support/session');
const { fillOneRegion } = require('./support/colouring');

test('a tile opens the colouring screen and a tap fills a region with the selected colour', async (t) => {
  const session = await Session.open();
  t.after(() => session.close());
  await session.goto();
  await fillOneRegion(session);
});
