// Runs before the game's main: the saved data lives in the browser's storage (IndexedDB) and is
// loaded into /pixelora before the first frame.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    ENV.PIXELORA_DATA_DIR = "/data";
    FS.mkdir("/pixelora");
    FS.mount(IDBFS, {}, "/pixelora");
    addRunDependency("pixelora-saved-data");
    FS.syncfs(true, function (err) {
        if (err) console.log("pixelora: the browser's storage could not be read: " + err);
        removeRunDependency("pixelora-saved-data");
    });
});
