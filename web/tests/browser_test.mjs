// Opens the web build in headless Chromium as a phone would (touch, portrait), starts brick
// puzzle I by touch, checks the dots follow the buttons (a direction held while fire is tapped),
// plays snake to a high score, turns the sound off, reloads, and checks both survived.
// Usage: node browser_test.mjs BUILD_DIR [SCREENSHOT.png]

import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

const root = path.resolve(process.argv[2] || "build-web");
const screenshot = process.argv[3];
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function fail(message) {
    console.error("browser test: " + message);
    process.exitCode = 1;
    throw new Error(message);
}

function findChromium() {
    if (process.env.PIXELORA_CHROMIUM) return process.env.PIXELORA_CHROMIUM;
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try { return execFileSync("which", [name]).toString().trim(); } catch { /* next */ }
    }
    fail("no chromium found on PATH (set PIXELORA_CHROMIUM)");
}

const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/pixelora.html`;

const flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pixelora-chromium-"));
const browser = await puppeteer.launch({ executablePath: findChromium(), args: flags, userDataDir: profile });

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openPage(page) {
    const begin = Date.now();
    await page.goto(address, { waitUntil: "load" });
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.pixeloraFirstFrame !== undefined, { timeout: 20000 });
    return Date.now() - begin;
}

try {
    const page = await browser.newPage();
    page.on("console", (message) => { if (process.env.PIXELORA_WEB_VERBOSE) console.log("page: " + message.text()); });
    await page.emulate({ viewport: { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
        userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    const firstFrame = await openPage(page);
    console.log(`first frame ${firstFrame} ms after navigation`);
    const cdp = await page.createCDPSession();

    const call = (name, argument) => page.evaluate((name, argument) =>
        Module.ccall(name, "string", argument === undefined ? [] : ["string"], argument === undefined ? [] : [argument]), name, argument);
    const state = (key) => call("pixelora_state", key);
    const saved = (key) => call("pixelora_saved", key);
    const screen = () => call("pixelora_dump_screen");
    async function centerOf(name) {
        const text = await call("pixelora_element_center", name);
        if (!text) fail(`no element ${name}`);
        const [x, y] = text.split(" ").map(Number);
        return { x, y };
    }
    const fingers = new Map();
    async function touch(kind, id, name) {
        if (kind !== "touchEnd") fingers.set(id, await centerOf(name));
        else fingers.delete(id);
        const touchPoints = [...fingers.entries()].map(([finger, point]) => ({ x: point.x, y: point.y, id: finger }));
        await cdp.send("Input.dispatchTouchEvent", { type: kind, touchPoints });
    }
    async function tap(name, id = 1) {
        await touch("touchStart", id, name);
        await wait(80);
        await touch("touchEnd", id, name);
        await wait(80);
    }
    async function waitFor(description, condition, timeout = 10000) {
        const end = Date.now() + timeout;
        while (Date.now() < end) {
            if (await condition()) return;
            await wait(30);
        }
        fail("timed out waiting for " + description);
    }

    // Taps a button until the condition holds (a busy machine's slow frame may drop a tap).
    async function tapUntil(button, description, condition) {
        for (let attempt = 0; attempt < 5; ++attempt) {
            await tap(button);
            const end = Date.now() + 1500;
            while (Date.now() < end) {
                if (await condition()) return;
                await wait(30);
            }
        }
        fail("timed out waiting for " + description);
    }

    // The logo, then the selection, then brick puzzle I.
    const logo = await screen();
    if (!logo.includes("#")) fail("the logo lights no dots");
    await tapUntil("start", "the selection screen", async () => (await state("menuStatus")) === "SelectingGame");
    await tapUntil("start", "brick puzzle I", async () => (await state("playGameStatus")) === "PlayTetris");
    await waitFor("the first piece", async () => (await state("TetrisManager.piece")) !== "" && (await state("TetrisManager.piece")) !== "none");
    const before = await state("TetrisManager.piecePosition");
    const beforeScreen = await screen();
    await tap("right");
    await waitFor("the piece to step right", async () => {
        const now = await state("TetrisManager.piecePosition");
        return Number(now.split(",")[0]) === Number(before.split(",")[0]) + 1;
    }, 2000);
    if ((await screen()) === beforeScreen) fail("the dots did not change");
    // Two fingers: hold left, tap fire with another finger.
    const orientation = await state("TetrisManager.pieceOrientation");
    const column = Number((await state("TetrisManager.piecePosition")).split(",")[0]);
    await touch("touchStart", 1, "left");
    await wait(60);
    await tap("fire", 2);
    await wait(400);
    await touch("touchEnd", 1, "left");
    const afterColumn = Number((await state("TetrisManager.piecePosition")).split(",")[0]);
    if (!(afterColumn < column)) fail(`holding left did not move the piece (${column} -> ${afterColumn})`);
    const piece = await state("TetrisManager.piece");
    if (piece !== "TetrisMino_O" && (await state("TetrisManager.pieceOrientation")) === orientation)
        fail("fire with a second finger did not turn the piece");
    console.log(`brick puzzle I: right, held left and fire move the piece (${before} -> column ${afterColumn})`);

    // Leave it; snake at speed 10 for a quick high score.
    await tap("exit");
    await waitFor("the selection again", async () => (await state("playGameStatus")) === "None" && (await state("menuStatus")) === "SelectingGame", 15000);
    if (process.env.PIXELORA_WEB_VERBOSE) {
        await page.screenshot({ path: "/tmp/web-after-exit.png" });
        console.log(`after exit: ${await state("menuStatus")} ${await state("selectGameStatus")} frame ${await state("frame")}`);
    }
    // Each tap is checked, so a busy machine's slow frames cannot lose one unseen.
    for (let page = 0; page < 20 && (await state("selectGameStatus")) !== "SelectSnake"; ++page) await tap("next");
    for (let step = 0; step < 20 && (await saved("speed")) !== "10"; ++step) await tap("speed");
    if (process.env.PIXELORA_WEB_VERBOSE)
        console.log(`selection: ${await state("menuStatus")} ${await state("selectGameStatus")} speed ${await saved("speed")}`);
    await tapUntil("start", "snake", async () => (await state("playGameStatus")) === "PlaySnake");
    if ((await saved("speed")) !== "10") fail("the speed button did not reach speed 10");
    const steer = { right: [1, 0], left: [-1, 0], up: [0, 1], down: [0, -1] };
    await waitFor("a score", async () => {
        const head = await state("SnakeManager.head");
        const food = await state("SnakeManager.food");
        if (head === "none" || food === "none" || head === "" || food === "") return Number(await state("SnakeManager.currentScore")) > 0;
        const [hx, hy] = head.split(",").map(Number);
        const [fx, fy] = food.split(",").map(Number);
        const direction = await state("SnakeManager.direction");
        let want = fx > hx ? "right" : fx < hx ? "left" : fy > hy ? "up" : "down";
        const opposite = { MoveRight: "left", MoveLeft: "right", MoveUp: "down", MoveDown: "up" }[direction];
        if (want === opposite) want = hy < 19 ? "up" : "down";
        if ("Move" + want[0].toUpperCase() + want.slice(1) !== direction) await tap(want);
        return Number(await state("SnakeManager.currentScore")) > 0;
    }, 60000);
    const score = Number(await state("SnakeManager.currentScore"));
    console.log(`snake scored ${score}`);
    const savesSoFar = () => page.evaluate(() => Module.pixeloraSaves || 0);
    await tap("exit");
    await waitFor("the game to end", async () => (await state("playGameStatus")) === "None", 15000);
    // The finished game's save reaches the browser's storage.
    await waitFor("the finished game's save", async () => (await savesSoFar()) > 0, 5000);
    // A setting: the sound off. It is saved as the page goes to the background, as on a phone.
    const soundBefore = await saved("audioEnabled");
    await tap("sound");
    await waitFor("the sound setting", async () => (await saved("audioEnabled")) !== soundBefore);
    const saves = await savesSoFar();
    // Another tab in front hides this page: the game saves, as a phone's app does in the background.
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor("the page to be hidden", async () => (await page.evaluate(() => document.visibilityState)) === "hidden", 5000);
    await waitFor("the setting's save", async () => (await savesSoFar()) > saves, 5000);
    await page.bringToFront();
    await other.close();
    if (screenshot) await page.screenshot({ path: screenshot });

    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.pixeloraFirstFrame !== undefined, { timeout: 20000 });
    const highScore = Number(await saved("highScoreSnake"));
    const sound = await saved("audioEnabled");
    if (highScore < score) fail(`the high score did not survive the reload (${highScore} < ${score})`);
    if (sound !== (soundBefore === "1" ? "0" : "1")) fail(`the sound setting did not survive the reload (${sound})`);
    console.log(`after the reload: high score ${highScore}, sound ${sound}`);
    console.log("browser test passed");
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}
