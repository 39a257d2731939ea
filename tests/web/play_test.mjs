// The browser build played as a phone: load, tap Play, aim by touch, win level #1 with its
// stored winning shot, restart the browser and find the progress, page the map by a swipe.
// Prints the page's load, frame and download figures.
//   node play_test.mjs BUILD_WEB_DIR
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, mkdir, writeFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, packedWith, launchPhone, PageLog, Finger, PHONE } from './web_page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const source = path.resolve(here, '../..');
const scriptsFile = path.join(source, 'tests/data/winning_scripts.jsonl');
const screenshots = process.env.FLICKMOOR_WEB_SHOTS;  // a folder for the page's pictures, when set

// The aim: the impulse is the finger's offset from an anchor beside the press point, scaled
// per axis (game/aim). The view is 20 world units high.
const SHOOTING_POWER = { x: 0.32, y: 0.14 };
const AIM_ANCHOR_OFFSET = { x: -2.5, y: -10.5 };
const VIEW_HEIGHT_UNITS = 20;
const MAX_DOWNLOAD_BYTES = 4 * 1024 * 1024;
// The build carries this link, so a tap on More games has something to open.
const MORE_GAMES_URL = 'https://links.test/more-games';
// Reference canvas height (the interface scales with the screen's height).
const CANVAS_HEIGHT_UNITS = 1080;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Times every animation frame's callback (the game's whole frame), from the page's start, and
// holds the frames back while `__holdFrames(true)`, as a browser gives a hidden tab none.
function controlFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  const held = [];
  let holding = false;
  window.__frameMs = [];
  window.__holdFrames = (hold) => {
    holding = hold;
    if (!hold) held.splice(0).forEach((cb) => window.requestAnimationFrame(cb));
  };
  window.requestAnimationFrame = (cb) => {
    if (holding) return held.push(cb);
    return raf((ts) => {
      const t = performance.now();
      cb(ts);
      window.__frameMs.push(performance.now() - t);
    });
  };
}

// Records every page opened and every fullscreen request, with the event being handled at
// that moment: a phone's browser allows either only inside the handler of the user's own touch.
function watchGestures() {
  window.__gestures = [];
  const record = (what, detail) => window.__gestures.push({ what, ...detail, during: window.event?.type ?? null });
  const open = window.open;
  window.open = function (url, ...rest) {
    const page = open.call(this, url, ...rest);
    record('open', { url, opened: !!page });
    return page;
  };
  const fullscreen = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) {
    record('fullscreen', {});
    return fullscreen.apply(this, args);
  };
}

const gestures = (page, what) => page.evaluate((w) => window.__gestures.filter((g) => g.what === w), what);

async function openGame(context, url, log) {
  const page = context.pages()[0] || await context.newPage();
  const pageLog = new PageLog(page);
  await page.addInitScript(controlFrames);
  await page.addInitScript(watchGestures);
  const started = Date.now();
  await page.goto(url + 'index.html?trace');
  const first = await pageLog.waitForLine(/first frame presented/, 60000);
  (log.firstFrameMs ??= []).push(first.at - started);
  (log.gameFirstFrameMs ??= []).push(Number(/presented (\d+) ms/.exec(first.text)?.[1]));
  const cdp = await context.newCDPSession(page);
  return { page, pageLog, finger: new Finger(cdp) };
}

async function canvasPicture(page, name) {
  const picture = await page.locator('canvas').screenshot({ scale: 'css' });
  if (screenshots) await writeFile(path.join(screenshots, name), picture);
  return picture;
}

async function frameMedian(page, frames) {
  await page.evaluate(() => { window.__frameMs = []; });
  await page.waitForFunction((n) => window.__frameMs.length >= n, frames, { timeout: 60000 });
  const ms = (await page.evaluate(() => window.__frameMs.slice())).sort((a, b) => a - b);
  return ms[Math.floor(ms.length / 2)];
}

// Where the home screen's Play button sits on a phone-shaped screen, as a share of the canvas.
const PLAY_BUTTON = { x: 0.184, y: 0.535 };

// The centre, in CSS pixels, of a button anchored to a corner of the screen with its pivot
// there: `corner` as (0|1, 0|1) from the bottom left, `at` and `size` in canvas units.
function cornerButton(box, corner, at, size) {
  const unit = box.height / CANVAS_HEIGHT_UNITS;
  const x = corner.x === 0 ? at.x + size.x / 2 : box.width / unit + at.x - size.x / 2;
  const y = corner.y === 0 ? at.y + size.y / 2 : box.height / unit + at.y - size.y / 2;
  return { x: x * unit, y: box.height - y * unit };
}

test('a phone plays level #1 by touch, keeps the progress across a browser restart and pages the map', async () => {
  if (screenshots) await mkdir(screenshots, { recursive: true });
  // Level #1's winning drag, as the course tool stored it, and the launch the aim makes of it.
  const script = (await readFile(scriptsFile, 'utf8')).split('\n').filter(Boolean).map((l) => JSON.parse(l))
    .find((s) => s.chapter === 0 && s.level === 0).script.find((a) => a.do === 'shot');
  const stored = { fx: SHOOTING_POWER.x * (script.dx - AIM_ANCHOR_OFFSET.x), fy: SHOOTING_POWER.y * (script.dy - AIM_ANCHOR_OFFSET.y) };
  assert.ok(stored, 'a winning shot stored for level #1');
  const server = await serve(root, {
    'flickmoor.data': await packedWith(root, '/assets/LevelSelect/Link_settings.json', JSON.stringify({ moreGames: MORE_GAMES_URL })),
  });
  const profile = await mkdtemp(path.join(os.tmpdir(), 'flickmoor-phone-'));
  const figures = {};
  let context;
  try {
    // First visit: the home screen, Play goes straight into level #1.
    context = await launchPhone(profile);
    let { page, pageLog, finger } = await openGame(context, server.url, figures);
    const box = await page.locator('canvas').boundingBox();
    assert.equal(Math.round(box.width), PHONE.width, 'the canvas fills the window');
    const drawn = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(drawn, [PHONE.width * 2, PHONE.height * 2], 'a 3x screen draws at 2x');
    await pageLog.waitFor('home screen', (e) => e.event === 'screen' && e.name === 'Home');
    await sleep(1500);
    await canvasPicture(page, 'web-home.png');
    // The page hidden (another tab, the phone's home screen) pauses the game at once, shown
    // resumes it. Headless tabs are never hidden, so the page is told as a browser tells it,
    // and gets no animation frames meanwhile.
    const setHidden = (hidden) => page.evaluate((h) => {
      window.__holdFrames(h);
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await pageLog.waitForLine(/application paused/, 5000);
    await setHidden(false);
    await pageLog.waitForLine(/application resumed/, 5000);
    // Shown again, the game is back on every animation frame at once.
    await page.evaluate(() => { window.__frameMs = []; });
    await sleep(1000);
    const framesShown = await page.evaluate(() => window.__frameMs.length);
    assert.ok(framesShown >= 20, `${framesShown} frames in the second after the page was shown again`);
    await finger.tap(box.width * PLAY_BUTTON.x, box.height * PLAY_BUTTON.y);
    await pageLog.waitFor('level #1', (e) => e.event === 'level', { timeout: 60000 });
    // Fullscreen is asked for once, from inside the first tap's own touchend.
    assert.deepEqual((await gestures(page, 'fullscreen')).map((g) => g.during), ['touchend'], 'fullscreen asked for from the first tap');
    // Sound may start only from a touch's end: the tap's release resumed the page's audio.
    assert.equal(await page.evaluate(() => window.Module.SDL2?.audioContext?.state), 'running', 'sound plays after the tap');
    const playing = await pageLog.waitFor('play open', (e) => e.event === 'state' && e.value === 'Playing', { timeout: 60000 });
    await sleep(2500);  // the camera settles on the tee
    figures.levelFrameMedianMs = await frameMedian(page, 120);
    const before = await canvasPicture(page, 'web-aim-before.png');

    // The stored drag, by a real finger: press low on the left, move, release.
    const aimUnit = box.height / VIEW_HEIGHT_UNITS;
    const move = { x: stored.fx / SHOOTING_POWER.x + AIM_ANCHOR_OFFSET.x, y: stored.fy / SHOOTING_POWER.y + AIM_ANCHOR_OFFSET.y };
    const press = { x: box.width * 0.3, y: box.height * 0.75 };
    let at = pageLog.events.length;
    const mark = at;
    await finger.drag(press, { x: press.x + move.x * aimUnit, y: press.y - move.y * aimUnit });
    const shot = await pageLog.waitFor('the shot', (e) => e.event === 'shot', { from: mark });
    assert.ok(Math.abs(shot.fx - stored.fx) < 0.05 * stored.fx && Math.abs(shot.fy - stored.fy) < 0.05 * stored.fy,
      `the drag launched (${shot.fx}, ${shot.fy}), close to the stored (${stored.fx}, ${stored.fy})`);
    await pageLog.waitFor('the flight', (e) => e.event === 'ball' && e.value === 'Flying', { from: mark });
    await sleep(700);
    const flying = await canvasPicture(page, 'web-flight.png');
    assert.notDeepEqual(flying, before, 'the canvas changes while the ball flies');
    const end = await pageLog.waitFor('the outcome', (e) => e.event === 'ball' && (e.value === 'Win' || e.value === 'Dead'), { from: mark });
    assert.equal(end.value, 'Win', 'the stored shot holes the ball');
    const win = await pageLog.waitFor('the win popup', (e) => e.event === 'popup' && e.name === 'UIPopupWin' && e.open, { from: mark });
    assert.ok(win.stars >= 1);
    await sleep(1500);
    await canvasPicture(page, 'web-win.png');

    // The phone's home screen for a day: the game, left running behind, shows its return
    // reminder as a notice; coming back takes it away.
    await context.clock.install();
    await page.evaluate(controlFrames);  // over the clock's own animation frames
    at = pageLog.events.length;
    await setHidden(true);
    await pageLog.waitFor('the reminder scheduled', (e) => e.event === 'notification' && e.action === 'schedule', { from: at });
    await context.clock.fastForward('25:00:00');
    const shown = await pageLog.waitFor('the reminder shown', (e) => e.event === 'notification' && e.action === 'show', { from: at });
    assert.equal(shown.title, 'Flickmoor');
    const notice = await pageLog.waitFor('the reminder notice', (e) => e.event === 'notice', { from: at });
    assert.equal(notice.text, 'Flickmoor: Continue your challenge today!');
    await setHidden(false);
    await pageLog.waitForLine(/application resumed/, 5000);
    await sleep(700);
    await canvasPicture(page, 'web-reminder.png');
    await sleep(1500);  // the last writes reach the browser's storage
    assert.deepEqual(pageLog.errors, [], 'no console error in the first visit');
    await context.close();
    context = undefined;

    // The browser again, on the same profile: the progress is there.
    context = await launchPhone(profile);
    ({ page, pageLog, finger } = await openGame(context, server.url, figures));
    await pageLog.waitFor('home screen', (e) => e.event === 'screen' && e.name === 'Home');
    const coins = await pageLog.waitFor('the coins', (e) => e.event === 'coins');
    assert.ok(coins.value > 0, `coins kept (${coins.value})`);

    // More games opens its page from the tap's own release, once, past the popup blocker.
    await context.route('https://links.test/**', (route) => route.fulfill({ contentType: 'text/html', body: '<title>More games</title>' }));
    at = pageLog.events.length;
    const opening = context.waitForEvent('page', { timeout: 10000 });
    const moreGames = cornerButton(box, { x: 0, y: 0 }, { x: 220, y: 50 }, { x: 330, y: 110 });
    await finger.tap(moreGames.x, moreGames.y);
    const linkPage = await opening;
    assert.equal(linkPage.url(), MORE_GAMES_URL);
    const pressed = await pageLog.waitFor('the link button', (e) => e.event === 'link_button', { from: at });
    assert.deepEqual([pressed.name, pressed.opened], ['more_games', true]);
    await sleep(500);
    assert.deepEqual(await gestures(page, 'open'), [{ what: 'open', url: MORE_GAMES_URL, opened: true, during: 'touchend' }],
      'opened once, from inside the touch');
    await linkPage.close();

    // The rewarded video stand-in: watched to the end, its 50 coins land and stay. A video is
    // ready two seconds after the start.
    await sleep(2500);
    at = pageLog.events.length;
    const video = cornerButton(box, { x: 1, y: 1 }, { x: -40, y: -150 }, { x: 250, y: 100 });
    await finger.tap(video.x, video.y);
    await pageLog.waitFor('the video', (e) => e.event === 'ad' && e.action === 'show', { from: at });
    await sleep(1000);
    await canvasPicture(page, 'web-video.png');
    const watched = await pageLog.waitFor('the video watched', (e) => e.event === 'ad' && e.action === 'completed', { from: at, timeout: 15000 });
    const reward = await pageLog.waitFor('the reward notice', (e) => e.event === 'notice', { from: pageLog.events.indexOf(watched) });
    assert.equal(reward.text, "You've received 50 coins");
    const rewarded = await pageLog.waitFor('the coins after the video', (e) => e.event === 'coins' && e.value !== coins.value, { from: at });
    assert.equal(rewarded.value, coins.value + 50);
    const data = JSON.parse(await readFile(path.join(source, 'assets/LevelSelect/Level_select_data.json'), 'utf8'));
    const nodes = data.chapterItemInfos[0].levelItemInfos.map((l) => l.nodePosition);
    const unit = box.height / VIEW_HEIGHT_UNITS;
    const nodePoint = (n) => ({ x: box.width / 2 + nodes[n].x * unit, y: box.height / 2 - nodes[n].y * unit });
    // Play again goes to the chapter map; each check below starts there afresh.
    const toMap = async () => {
      const at = pageLog.events.length;
      await sleep(1000);
      await finger.tap(box.width * PLAY_BUTTON.x, box.height * PLAY_BUTTON.y);
      await pageLog.waitFor('the chapter map', (e) => e.event === 'screen' && e.name === 'ChapterMap', { from: at, timeout: 60000 });
      await sleep(2000);  // the marker settles
      return pageLog.events.filter((e) => e.event === 'chapter_map').at(-1);
    };
    const reload = async () => {
      const at = pageLog.events.length;
      await page.reload();
      await pageLog.waitFor('home screen', (e) => e.event === 'screen' && e.name === 'Home', { from: at, timeout: 60000 });
      return pageLog.waitFor('the coins', (e) => e.event === 'coins', { from: at });
    };
    const tapNode = async (n) => {
      const at = pageLog.events.length;
      const p = nodePoint(n);
      await finger.tap(p.x, p.y);
      return pageLog.waitFor(`node ${n + 1} chosen`, (e) => e.event === 'level_node', { from: at, timeout: 2500 }).catch(() => null);
    };

    const map = await toMap();
    assert.equal(map.chapter, 0);
    await canvasPicture(page, 'web-map.png');
    // Level #1's node opens its popup with the stars won.
    at = pageLog.events.length;
    assert.ok(await tapNode(0), 'level #1 can be chosen');
    const popup = await pageLog.waitFor('the level popup', (e) => e.event === 'popup' && e.name === 'UIPopupSelectLevel' && e.open, { from: at });
    assert.equal(popup.level, 1);
    assert.ok(popup.stars >= 1, `stars kept (${popup.stars})`);

    // Level #2 opened with the win; level #3 stays locked. The video's coins are still there.
    assert.equal((await reload()).value, rewarded.value, 'the reward survives a reload');
    await toMap();
    assert.equal((await tapNode(1))?.number, 2, 'level #2 is unlocked');
    await reload();
    await toMap();
    assert.equal(await tapNode(2), null, 'level #3 is still locked');

    // A swipe from right to left pages to chapter 2.
    at = pageLog.events.length;
    await finger.drag({ x: box.width * 0.75, y: box.height * 0.5 }, { x: box.width * 0.25, y: box.height * 0.5 }, { steps: 8, holdMs: 0 });
    const paged = await pageLog.waitFor('the page turn', (e) => e.event === 'chapter_page', { from: at });
    assert.equal(paged.chapter, 1);
    await sleep(1500);
    await canvasPicture(page, 'web-chapter2.png');
    // Held upright, the page asks for the phone to be turned.
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await sleep(500);
    assert.ok(await page.locator('#turn').isVisible(), 'the turn-your-phone screen shows in portrait');
    const portrait = await page.screenshot({ scale: 'css' });
    if (screenshots) await writeFile(path.join(screenshots, 'web-portrait.png'), portrait);
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    await sleep(500);
    assert.ok(!(await page.locator('#turn').isVisible()), 'and goes away in landscape');
    assert.deepEqual(pageLog.errors, [], 'no console error after the restart');
  } finally {
    await context?.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }

  let download = 0;
  for (const name of ['flickmoor.js', 'flickmoor.wasm', 'flickmoor.data', 'index.html'])
    download += gzipSync(await readFile(path.join(root, name)), { level: 9 }).length;
  figures.downloadGzipBytes = download;
  console.log('web figures: ' + JSON.stringify(figures));
  assert.ok(download <= MAX_DOWNLOAD_BYTES, `the page downloads ${download} bytes compressed`);
});
