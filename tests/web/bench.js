// The web edition's first-visit figures, printed once each as "name: value unit": the time from
// navigation to the library drawn and the bytes fetched until then (loopback server, a fresh
// browser profile, so nothing is cached), the page's peak JavaScript heap and the WebAssembly
// memory once the library is drawn; each the median of a few rounds.
'use strict';
const { Session } = require('./support/session');
const { libraryDrawn } = require('./support/screens');

async function firstVisit() {
  const session = await Session.open();
  try {
    const client = await session.context.newCDPSession(session.page);
    await client.send('Network.enable');
    let bytes = 0;
    client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    await client.send('Performance.enable');
    let heap = 0;
    const sampleHeap = async () => {
      const { metrics } = await client.send('Performance.getMetrics');
      heap = Math.max(heap, metrics.find((metric) => metric.name === 'JSHeapUsedSize').value);
    };
    const sampler = setInterval(() => sampleHeap().catch(() => {}), 100);
    const started = Date.now();
    await session.goto();
    await session.waitFor('the library', (picture) => libraryDrawn(session, picture));
    const libraryMs = Date.now() - started;
    const fetched = bytes;
    clearInterval(sampler);
    await sampleHeap();
    const wasm = await session.page.evaluate(() => wasmMemory.buffer.byteLength);
    return { libraryMs, fetched, heap, wasm };
  } finally {
    await session.close();
  }
}

const kRounds = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const rounds = [];
  for (let i = 0; i < kRounds; i++) rounds.push(await firstVisit());
  const libraryMs = median(rounds.map((round) => round.libraryMs));
  const fetched = median(rounds.map((round) => round.fetched));
  const heap = median(rounds.map((round) => round.heap));
  const wasm = median(rounds.map((round) => round.wasm));
  const mb = (value) => (value / (1024 * 1024)).toFixed(1);
  console.log(`web_first_library_ms: ${libraryMs} ms`);
  console.log(`web_first_visit_mb: ${mb(fetched)} MB`);
  console.log(`web_peak_js_heap_mb: ${mb(heap)} MB`);
  console.log(`web_wasm_memory_mb: ${mb(wasm)} MB`);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
