<?php
// The front controller of PHP's built-in server for the test WordPress: files
// that exist are served as they are; everything else (pretty permalinks,
// /wp-json/...) goes to WordPress's index.php, as Apache's rewrite rules do.
define('ABSPATH', __DIR__ . '/root/');

$path = parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH);
$file = ABSPATH . ltrim(urldecode($path), '/');
if ($path !== '/' && is_file($file)) {
    if (substr($file, -4) !== '.php')
        return false; // a static file: the built-in server sends it
    $_SERVER['SCRIPT_NAME'] = $path;
    $_SERVER['SCRIPT_FILENAME'] = $file;
    chdir(dirname($file));
    require $file;
    return;
}
if ($path !== '/' && is_dir($file) && is_file(rtrim($file, '/') . '/index.php')) {
    $_SERVER['SCRIPT_NAME'] = rtrim($path, '/') . '/index.php';
    $_SERVER['SCRIPT_FILENAME'] = rtrim($file, '/') . '/index.php';
    chdir($file);
    require rtrim($file, '/') . '/index.php';
    return;
}
$_SERVER['SCRIPT_NAME'] = '/index.php';
$_SERVER['SCRIPT_FILENAME'] = ABSPATH . 'index.php';
chdir(ABSPATH);
require ABSPATH . 'index.php';
